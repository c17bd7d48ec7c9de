/*
 * Answers the toolkit's platform calls with Qt, handing each one on to a function or class of the
 * Qt port. What it creates passes to the caller as a unique_ptr to the toolkit's own interface, so
 * callers need no Qt types. StartApplication has to come before windows, fonts and pictures,
 * because Qt needs its application object for them.
 */
#include "toolkit/qt/QtBackend.h"

#include "toolkit/PlatformBackend.h"
#include "toolkit/qt/QtAccessibility.h"
#include "toolkit/qt/QtApplicationPlatform.h"
#include "toolkit/qt/QtCanvas.h"
#include "toolkit/qt/QtClipboard.h"
#include "toolkit/qt/QtDialogs.h"
#include "toolkit/qt/QtFormWindow.h"
#include "toolkit/qt/QtPictures.h"

namespace toolkit {

// Starting: QtApplicationPlatform.cpp, with the display probe of QtPlatformStart.cpp.
std::unique_ptr<ApplicationPlatform> QtBackend::StartApplication() {
    return StartQtApplication();
}

// Windows: QtFormWindow.cpp; the controls' windows are made by their parents (QtWindow.cpp,
// QtMaskEditWindow.cpp).
std::unique_ptr<FormWindow> QtBackend::CreateFormWindow() {
    return std::make_unique<QtFormWindow>();
}

// Text and pictures: QtCanvas.cpp, QtFonts.cpp, QtPictures.cpp.
std::unique_ptr<FontMetrics> QtBackend::MeasureFont(const TFont& font) {
    return std::make_unique<QtFontMetrics>(ToQFont(font));
}

std::unique_ptr<TPicture> QtBackend::LoadPicture(std::string_view resource) {
    return LoadQtPicture(resource);
}

// The clipboard: QtClipboard.cpp.
bool QtBackend::ClipboardHasText() {
    return QtClipboardHasText();
}

std::optional<std::u16string> QtBackend::ClipboardText() {
    return QtClipboardText();
}

void QtBackend::SetClipboardText(std::u16string_view text) {
    SetQtClipboardText(text);
}

// Dialogs: QtDialogs.cpp.
void QtBackend::ShowMessageBox(std::string_view title, std::string_view text) {
    ShowQtMessageBox(title, text);
}

void QtBackend::ShowErrorDialog(std::string_view message) {
    ShowQtErrorDialog(message);
}

// Accessibility: QtAccessibility.cpp.
void QtBackend::AccessibleChanged(TControl& control, AccessibleChange change) {
    NotifyAccessibleChange(control, change);
}

void QtBackend::ControlRemoved(TControl& control) {
    // Finds an entry only for a control without a window whose interface was once asked for;
    // otherwise nothing happens. Entries are keyed by address, so one left behind would be handed
    // to a later control at the same address.
    ForgetAccessible(control);
}

std::unique_ptr<Backend> CreatePlatformBackend() {
    return std::make_unique<QtBackend>();
}

} // namespace toolkit
