#include "toolkit/Application.h"

#include "core/Exceptions.h"
#include "os/ExecutablePath.h"
#include "toolkit/Accessibility.h"
#include "toolkit/AnsiText.h"
#include "toolkit/Dialogs.h"
#include "toolkit/FailureReportText.h"
#include "toolkit/Form.h"
#include "toolkit/QtPictures.h"

#include <QIcon>
#include <QPixmap>
#include <new>

namespace toolkit {

TApplication* Application = nullptr;

namespace {

// The desktop entry's file name without ".desktop", given by the build.
constexpr const char kApplicationId[] = ULVOX_APP_ID;

// Handlers are guarded where they are called; this is the backstop for anything else that
// throws out of an event, so that no exception unwinds through Qt.
class GuardedQApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        bool handled = false;
        CallHandler([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

// Where a failure out of a handler goes: the failure report.
void ReportFailure(const std::exception_ptr& escaped) {
    try {
        std::rethrow_exception(escaped);
    } catch (const Exception& failure) {
        Application->ShowException(failure);
    } catch (const std::bad_alloc&) {
        Application->ShowException(OutOfMemory());
    } catch (const std::exception& failure) {
        Application->ShowException(Exception(failure.what()));
    }
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : platform_(argc, argv, kApplicationId),
      qt_(std::make_unique<GuardedQApplication>(argc, argv)) {
    platform_.QtConnected();
    Application = this;
    SetFailureSink(ReportFailure);
    // One name for the desktop entry, the Wayland app id and the X11 window class, however the
    // program was started; the title stays the toolkit's own, so that Qt appends it to no
    // window's title.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationId));
    fontDatabase_.ApplicationCreated();
    InstallAccessibility();
}

TApplication::~TApplication() {
    forms_.clear();
    fontDatabase_.Finish();
    SetFailureSink(nullptr);
    Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::SetIcon(std::span<const std::string_view> pictures) {
    QIcon icon;
    for (const std::string_view picture : pictures)
        icon.addPixmap(QPixmap::fromImage(ReadResourcePicture(ResourcePath(picture))));
    QApplication::setWindowIcon(icon);
}

void TApplication::SetTitle(std::string_view title) {
    title_ = title;
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    TForm* created = form.get();
    forms_.push_back(std::move(form));
    if (!mainForm_)
        mainForm_ = created;
    created->AfterConstruction();
}

void TApplication::Run() {
    if (!mainForm_)
        return;
    mainForm_->Show();
    QApplication::exec();
}

std::string TApplication::ExeName() const {
    return os::ExecutablePath();
}

void TApplication::ShowException(const Exception& failure) {
    // A failure that reaches this report quotes text of the code page, such as the entry
    // field's characters; read as UTF-8 where its bytes happen to form it, the report would
    // quote other characters than the field shows.
    ShowMessageBox(FromAnsi(title_), FromAnsi(FailureReportText(failure.Message())));
}

} // namespace toolkit
