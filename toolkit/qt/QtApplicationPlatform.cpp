// The Qt platform of the application object: the display probe, the Qt application and its
// event loop.
#include "toolkit/qt/QtApplicationPlatform.h"

#include "toolkit/Events.h"
#include "toolkit/qt/QtAccessibility.h"
#include "toolkit/qt/QtPictures.h"
#include "toolkit/qt/QtPlatformStart.h"
#include "toolkit/qt/QtProgramIcon.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <cerrno>

namespace toolkit {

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

class QtApplicationPlatform : public ApplicationPlatform {
public:
    QtApplicationPlatform()
        : start_(kApplicationId), qt_(std::make_unique<GuardedQApplication>(argc_, argv_)) {
        start_.QtConnected();
        // One name for the desktop entry, the Wayland app id and the X11 window class, however
        // the program was started; the title stays the toolkit's own, so that Qt appends it to
        // no window's title.
        QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
        QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationId));
        InstallAccessibility();
    }

    // The pixels keep their format, the one of _NET_WM_ICON, so that Qt's X11 platform converts
    // none of them as it copies them there. The icon is the windows' own, given to each as the
    // backend shows it (QtProgramIcon.h), not the application's.
    void SetIcon(std::span<const std::string_view> pictures) override {
        QIcon icon;
        for (const std::string_view picture : pictures)
            icon.addPixmap(
                QPixmap::fromImage(ReadResourcePicture(picture), Qt::NoFormatConversion));
        SetProgramIcon(std::move(icon));
    }

    // The icon's pixmaps go before the application that they need.
    ~QtApplicationPlatform() override { SetProgramIcon({}); }

    void Run() override { QApplication::exec(); }

private:
    // Qt is given the program's name and nothing else, so that none of its options or X11's
    // (-platform, -display, -geometry, -title, -name, -style, ...) can change the window. Qt
    // keeps referring to them for the application's life.
    int argc_ = 1;
    char* argv_[2] = {program_invocation_name, nullptr};
    // Before anything else: a missing display ends the program here.
    PlatformStart start_;
    std::unique_ptr<QApplication> qt_;
};

} // namespace

std::unique_ptr<ApplicationPlatform> StartQtApplication() {
    return std::make_unique<QtApplicationPlatform>();
}

} // namespace toolkit
