#pragma once

#include <string_view>

namespace toolkit {

// A modal box with the system's error icon and one "OK" button (default and cancel alike),
// centred on the screen; the whole application is disabled until it is closed. Title and text
// are in the program's code page and always shown as plain text, never as markup. Returns when
// the user has closed it.
void ShowMessageBox(std::string_view title, std::string_view text);

// The error dialog of the program's own reports: titled "Error", its text a message whose
// lines end in CR LF, in the code page except for paths, which come from the file system in
// UTF-8 (a message that is valid UTF-8 is read as such, any other byte by byte).
void ShowErrorDialog(std::string_view message);

} // namespace toolkit
