#pragma once

#include <string_view>

namespace toolkit {

// The program's modal boxes, shown by the installed backend (Backend::ShowMessageBox,
// Backend::ShowErrorDialog say what each shows). Each returns when the user has closed it.
void ShowMessageBox(std::string_view title, std::string_view text);
void ShowErrorDialog(std::string_view message);

} // namespace toolkit
