#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// The text of the application's failure report: the failure's message, with a full stop
// added when its last character sorts after '.', so "...value" gets one and "failed!" not.
std::string FailureReportText(std::string_view message);

} // namespace toolkit
