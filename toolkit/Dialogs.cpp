/*
 * Passes each dialog request on to the backend that is current when the call is made.
 */
#include "toolkit/Dialogs.h"

#include "toolkit/Backend.h"

namespace toolkit {

void ShowMessageBox(std::string_view title, std::string_view text) {
    CurrentBackend().ShowMessageBox(title, text);
}

void ShowErrorDialog(std::string_view message) {
    CurrentBackend().ShowErrorDialog(message);
}

} // namespace toolkit
