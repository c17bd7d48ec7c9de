#pragma once

#include <string_view>

namespace toolkit {

// A modal box with the system's error icon and one "OK" button, centred on the screen, the whole
// application disabled until it is closed; title and text shown as plain text. Returns when the
// user has closed it.
void ShowMessageBox(std::string_view title, std::string_view text);
// The error dialog of the program's own reports: titled "Error", its text a message whose lines
// end in CR LF, in the code page except for paths, which are UTF-8.
void ShowErrorDialog(std::string_view message);

} // namespace toolkit
