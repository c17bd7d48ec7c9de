#pragma once

#include <string_view>

namespace toolkit {

// The program's modal boxes as the system's message boxes: a box under `title`, and the error
// dialog of the program's own reports (Backend::ShowMessageBox, Backend::ShowErrorDialog).
void ShowWinErrorBox(std::string_view title, std::string_view text);
void ShowWinErrorDialog(std::string_view message);

} // namespace toolkit
