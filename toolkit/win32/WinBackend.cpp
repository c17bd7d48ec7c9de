#include "toolkit/win32/WinBackend.h"

#include "toolkit/PlatformBackend.h"
#include "toolkit/win32/WinAccessibility.h"
#include "toolkit/win32/WinApplicationPlatform.h"
#include "toolkit/win32/WinCanvas.h"
#include "toolkit/win32/WinClipboard.h"
#include "toolkit/win32/WinDialogs.h"
#include "toolkit/win32/WinFormWindow.h"
#include "toolkit/win32/WinPictures.h"
#include "toolkit/win32/WinWindow.h"

namespace toolkit {

// Starting: WinApplicationPlatform.cpp.
std::unique_ptr<ApplicationPlatform> WinBackend::StartApplication() {
    return StartWinApplication();
}

// Windows: WinFormWindow.cpp; the controls' windows are made by their parents (WinWindow.cpp,
// WinMaskEditWindow.cpp).
std::unique_ptr<FormWindow> WinBackend::CreateFormWindow() {
    return std::make_unique<WinFormWindow>();
}

// Text and pictures: WinCanvas.cpp, WinFonts.cpp, WinPictures.cpp.
std::unique_ptr<FontMetrics> WinBackend::MeasureFont(const TFont& font) {
    return std::make_unique<WinFontMetrics>(font);
}

std::unique_ptr<TPicture> WinBackend::LoadPicture(std::string_view resource) {
    return LoadWinPicture(resource);
}

// The clipboard: WinClipboard.cpp.
bool WinBackend::ClipboardHasText() {
    return WinClipboardHasText();
}

std::optional<std::u16string> WinBackend::ClipboardText() {
    return WinClipboardText();
}

void WinBackend::SetClipboardText(std::u16string_view text) {
    SetWinClipboardText(text);
}

// Dialogs: WinDialogs.cpp.
void WinBackend::ShowMessageBox(std::string_view title, std::string_view text) {
    ShowWinErrorBox(title, text);
}

void WinBackend::ShowErrorDialog(std::string_view message) {
    ShowWinErrorDialog(message);
}

// Accessibility: WinAccessibility.cpp.
void WinBackend::AccessibleChanged(TControl& control, AccessibleChange change) {
    NotifyAccessibleChange(control, change);
}

void WinBackend::ControlRemoved(TControl& control) {
    // Its object is found through its parent each time it is asked: nothing is kept of it.
    (void)control;
}

std::unique_ptr<Backend> CreatePlatformBackend() {
    return std::make_unique<WinBackend>();
}

} // namespace toolkit
