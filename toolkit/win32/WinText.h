#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// Text of the program's code page as the system's UTF-16, whatever code page the system has.
std::wstring WideFromAnsi(std::string_view text);
// A message of the program: UTF-8 when it is valid UTF-8, the code page otherwise.
std::wstring WideFromMessage(std::string_view text);

} // namespace toolkit
