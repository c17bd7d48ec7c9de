#pragma once

#include <QString>
#include <string_view>

namespace toolkit {

// A modal box with the system's error icon and one "OK" button (default and cancel alike),
// centred on the screen; the whole application is disabled until it is closed. The text is
// always plain text, never markup. Returns when the user has closed it.
void ShowMessageBox(const QString& title, const QString& text);

// The error dialog of the program's own reports: titled "Error", its text a message whose
// lines end in CR LF.
void ShowErrorDialog(std::string_view message);

} // namespace toolkit
