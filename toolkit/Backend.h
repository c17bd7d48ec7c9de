#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Everything the portable toolkit asks of the window system. A backend (toolkit/qt/,
// toolkit/win32/) defines each of these operations; the objects they return are the backend's
// implementations of ApplicationPlatform, FormWindow, PlatformWindow, FieldWindow, FontMetrics
// and TPicture, whose drawing goes through its Canvas. Nothing else of a backend is called.
// Texts are bytes of the program's code page unless said otherwise.
namespace toolkit {

class ApplicationPlatform;
class TControl;
class FieldWindow;
class FontMetrics;
class FormWindow;
class PlatformWindow;
class TLabel;
class TMaskEdit;
class TPicture;
class TWinControl;
struct TFont;
enum class AccessibleChange;

// Starting: before anything else; ends the program when there is no display to show windows
// on. It is given no command-line argument (only the program's name where the window system
// asks for one) and reads the display from the environment. The platform object runs the event
// loop.
std::unique_ptr<ApplicationPlatform> CreateApplicationPlatform();

// Windows: a form's top-level window; a windowed control's window inside `parent`; the entry
// field's window inside `parent`.
std::unique_ptr<FormWindow> CreateFormWindow();
std::unique_ptr<PlatformWindow> CreateChildWindow(PlatformWindow& parent, TWinControl& control);
std::unique_ptr<FieldWindow> CreateFieldWindow(PlatformWindow& parent, TMaskEdit& field);

// Text and pictures: the metrics of a layout font as the backend realises it; a picture
// compiled into the program, by its resource name, or null when it cannot be read.
std::unique_ptr<FontMetrics> MeasureFont(const TFont& font);
std::unique_ptr<TPicture> LoadPicture(std::string_view resource);

// The clipboard's text as the system holds it, UTF-16 (nullopt when it holds no text), and
// putting text on it.
bool ClipboardHasText();
std::optional<std::u16string> ClipboardText();
void SetClipboardText(std::u16string_view text);

// A modal box with the system's error icon and one "OK" button (default and cancel alike),
// centred on the screen; the whole application is disabled until it is closed. Title and text
// are always shown as plain text, never as markup. Returns when the user has closed it.
void ShowMessageBox(std::string_view title, std::string_view text);
// The error dialog of the program's own reports: titled "Error", its text a message whose
// lines end in CR LF, in the code page except for paths, which come from the file system in
// UTF-8 (a message that is valid UTF-8 is read as such, any other byte by byte).
void ShowErrorDialog(std::string_view message);

// Accessibility: what assistive technology reads of a control changed (TControl::Describe,
// TControl::TextForAccessibility); a graphic control is being destroyed.
void AccessibleChanged(TControl& control, AccessibleChange change);
void ControlRemoved(TControl& control);

} // namespace toolkit
