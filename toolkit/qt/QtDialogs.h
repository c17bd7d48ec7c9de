#pragma once

#include <string_view>

namespace toolkit {

// The program's modal boxes as Qt message boxes: a box under `title`, and the error dialog of
// the program's own reports (Backend::ShowMessageBox, Backend::ShowErrorDialog).
void ShowQtMessageBox(std::string_view title, std::string_view text);
void ShowQtErrorDialog(std::string_view message);

} // namespace toolkit
