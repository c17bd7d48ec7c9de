#pragma once

#include "toolkit/Backend.h"
#include "toolkit/Events.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Exception;

namespace toolkit {

class ApplicationPlatform;
class TForm;

// The application object: title, icon, main window, event loop and the failure report.
class TApplication {
public:
    // Installs `backend` for the application's life and starts the window system's side of the
    // program; without a display the program ends here. The command line is not read: no
    // option of the window system applies to the program.
    explicit TApplication(Backend& backend);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();

    // The program's icon, from pictures compiled into the program, one for each size.
    void SetIcon(std::span<const std::string_view> pictures);

    void SetTitle(std::string_view title);
    const std::string& Title() const { return title_; }

    // Creates a window; the first one created becomes the main window. Its layout is loaded
    // and its OnCreate handler has run when this returns; it is not shown yet.
    template <class Form> void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();
        Adopt(std::move(form));
    }

    TForm* MainForm() const { return mainForm_; }

    // Shows the main window and handles events until it is closed.
    void Run();

    // The full path of the running executable, links resolved, as the bytes the system gives.
    // Throws EFOpenError when the system gives none.
    std::string ExeName() const;

    // The default failure report: a modal box under the application title.
    void ShowException(const Exception& failure);

private:
    void Adopt(std::unique_ptr<TForm> form);

    BackendInstallation backend_;
    std::unique_ptr<ApplicationPlatform> platform_;
    std::string title_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};

// The one application object, as handlers reach it.
extern TApplication* Application;

} // namespace toolkit
