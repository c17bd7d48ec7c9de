#include "toolkit/win32/WinDialogs.h"

#include "toolkit/win32/WinApi.h"
#include "toolkit/win32/WinText.h"

namespace toolkit {

namespace {

// Every window of the program is disabled until the box is closed; MessageBoxW shows its text
// as it stands, never as markup.
void ShowWinMessageBox(const std::wstring& title, const std::wstring& text) {
    ::MessageBoxW(::GetActiveWindow(), text.c_str(), title.c_str(),
                  MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
}

} // namespace

void ShowWinErrorBox(std::string_view title, std::string_view text) {
    ShowWinMessageBox(WideFromAnsi(title), WideFromAnsi(text));
}

void ShowWinErrorDialog(std::string_view message) {
    ShowWinMessageBox(L"Error", WideFromMessage(message));
}

} // namespace toolkit
