// The Qt platform of the application object: the display probe, the font database filled
// beside the window's creation, the Qt application and its event loop.
#include "toolkit/ApplicationPlatform.h"
#include "toolkit/Backend.h"
#include "toolkit/Events.h"
#include "toolkit/qt/QtAccessibility.h"
#include "toolkit/qt/QtFontDatabasePreload.h"
#include "toolkit/qt/QtPictures.h"
#include "toolkit/qt/QtPlatformStart.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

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
    QtApplicationPlatform(int& argc, char** argv)
        : start_(argc, argv, kApplicationId),
          qt_(std::make_unique<GuardedQApplication>(argc, argv)) {
        start_.QtConnected();
        // One name for the desktop entry, the Wayland app id and the X11 window class, however
        // the program was started; the title stays the toolkit's own, so that Qt appends it to
        // no window's title.
        QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
        QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationId));
        fontDatabase_.ApplicationCreated();
        InstallAccessibility();
    }

    void SetIcon(std::span<const std::string_view> pictures) override {
        QIcon icon;
        for (const std::string_view picture : pictures)
            icon.addPixmap(QPixmap::fromImage(ReadResourcePicture(ResourcePath(picture))));
        QApplication::setWindowIcon(icon);
    }

    void Run() override { QApplication::exec(); }

    void Finish() override { fontDatabase_.Finish(); }

private:
    // Before anything else: a missing display ends the program here.
    PlatformStart start_;
    // Begun before the Qt application is created, which it must not outlive.
    FontDatabasePreload fontDatabase_;
    std::unique_ptr<QApplication> qt_;
};

} // namespace

std::unique_ptr<ApplicationPlatform> CreateApplicationPlatform(int& argc, char** argv) {
    return std::make_unique<QtApplicationPlatform>(argc, argv);
}

} // namespace toolkit
