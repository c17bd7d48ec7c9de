#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Everything the portable toolkit asks of the window system, in one class. A backend
// (toolkit/qt/QtBackend, toolkit/win32/WinBackend, toolkit/testing/FakeBackend) derives from
// Backend and implements each operation; one instance is made at start and installed for the
// program's life (TApplication), or by a test for its own (BackendInstallation). Nothing else of
// a backend is called.
//
// A third backend writes that one class and its windows: the objects its operations return
// implement ApplicationPlatform, FormWindow, FontMetrics and TPicture; the form window's client
// window implements PlatformWindow, which makes the windows of the controls inside it
// (PlatformWindow::CreateChildWindow, CreateFieldWindow; the field's window is a FieldWindow);
// drawing goes through its Canvas. Each of its windows fills its BackendSlot with itself, so
// that the backend finds a parent or a form's window as its own type. The rules stay in the
// portable toolkit: a backend only translates.
//
// Texts are bytes of the program's code page unless said otherwise.
namespace toolkit {

class ApplicationPlatform;
class TControl;
class FontMetrics;
class FormWindow;
class TPicture;
class TWinControl;
struct TFont;
enum class AccessibleChange;

class Backend {
public:
    virtual ~Backend() = default;

    // Starting: before any window; ends the program when there is no display to show windows
    // on. It is given no command-line argument (only the program's name where the window
    // system asks for one) and reads the display from the environment. The platform object
    // runs the event loop.
    virtual std::unique_ptr<ApplicationPlatform> StartApplication() = 0;

    // A form's top-level window.
    virtual std::unique_ptr<FormWindow> CreateFormWindow() = 0;

    // Text and pictures: the metrics of a layout font as the backend realises it, at the
    // height it is given in the screen's pixels; a picture compiled into the program, by its
    // resource name, or null when it cannot be read.
    virtual std::unique_ptr<FontMetrics> MeasureFont(const TFont& font) = 0;
    virtual std::unique_ptr<TPicture> LoadPicture(std::string_view resource) = 0;

    // The clipboard's text as the system holds it, UTF-16 (nullopt when it holds no text), and
    // putting text on it.
    virtual bool ClipboardHasText() = 0;
    virtual std::optional<std::u16string> ClipboardText() = 0;
    virtual void SetClipboardText(std::u16string_view text) = 0;

    // A modal box with the system's error icon and one "OK" button (default and cancel alike),
    // centred on the screen; the whole application is disabled until it is closed. Title and
    // text are always shown as plain text, never as markup. Returns when the user has closed
    // it.
    virtual void ShowMessageBox(std::string_view title, std::string_view text) = 0;
    // The error dialog of the program's own reports: titled "Error", its text a message whose
    // lines end in CR LF, in the code page except for paths, which come from the file system
    // in UTF-8 (a message that is valid UTF-8 is read as such, any other byte by byte).
    virtual void ShowErrorDialog(std::string_view message) = 0;

    // Accessibility: what assistive technology reads of a control changed
    // (TControl::Describe, TControl::TextForAccessibility); a graphic control is being
    // destroyed.
    virtual void AccessibleChanged(TControl& control, AccessibleChange change) = 0;
    virtual void ControlRemoved(TControl& control) = 0;
};

// The backend installed now. Calling it with none installed is a fault of the program: it ends
// with a message rather than reaching some backend by chance.
Backend& CurrentBackend();

// Installs `backend` for the guard's life; the one installed before comes back after it.
class BackendInstallation {
public:
    explicit BackendInstallation(Backend& backend);
    ~BackendInstallation();
    BackendInstallation(const BackendInstallation&) = delete;
    BackendInstallation& operator=(const BackendInstallation&) = delete;

private:
    Backend* previous_;
};

} // namespace toolkit
