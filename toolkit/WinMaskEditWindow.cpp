/*
 * Ties the window to its field and leaves the clipboard out: reading yields no text, writing drops
 * its argument.
 */
#include "toolkit/WinMaskEditWindow.h"

namespace toolkit {

WinMaskEditWindow::WinMaskEditWindow(HWND parent, TMaskEdit& field)
    : WinWindow(parent, WS_TABSTOP) {
    SetControl(field);
}

std::optional<std::u32string> WinMaskEditWindow::ClipboardText(std::size_t count) const {
    (void)count;
    return std::nullopt;
}

void WinMaskEditWindow::SetClipboardText(std::string_view ansi) {
    (void)ansi;
}

} // namespace toolkit
