#include "toolkit/qt/QtPlatformStart.h"

#include "toolkit/qt/QtDisplayChoice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <wayland-client.h>
#include <xcb/xcb.h>

namespace toolkit {

namespace {

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

bool NamesPlatform(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform")
            return true;
    }
    return false;
}

// The name that a message before the first window begins with.
const char* ProgramName(int argc, char** argv, const char* fallback) {
    if (argc < 1 || !argv[0] || !*argv[0])
        return fallback;
    const char* slash = std::strrchr(argv[0], '/');
    return slash ? slash + 1 : argv[0];
}

} // namespace

PlatformStart::PlatformStart(int argc, char** argv, const char* windowClass) {
    const auto canOpen = [this](DisplayServer server) {
        return CanOpen(server == DisplayServer::X11);
    };
    const DisplayChoice choice =
        NamesPlatform(argc, argv) ? DisplayChoice{}
                                  : ChooseDisplay({Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"),
                                                   Variable("WAYLAND_DISPLAY")},
                                                  canOpen);
    if (!choice.failure.empty()) {
        std::fprintf(stderr, "%s: %s\n", ProgramName(argc, argv, windowClass),
                     choice.failure.c_str());
        std::exit(1);
    }
    if (!choice.platform.empty())
        ::setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
    // The X11 window class's instance part; Qt otherwise takes the name the program was
    // started by.
    ::setenv("RESOURCE_NAME", windowClass, 1);
}

PlatformStart::~PlatformStart() {
    QtConnected();
}

void PlatformStart::QtConnected() {
    if (x11_)
        xcb_disconnect(x11_);
    x11_ = nullptr;
    if (wayland_)
        wl_display_disconnect(wayland_);
    wayland_ = nullptr;
}

// Connects as Qt will; a connection that opens is kept until QtConnected.
bool PlatformStart::CanOpen(bool x11) {
    if (x11) {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection) != 0) {
            xcb_disconnect(connection);
            return false;
        }
        QtConnected();
        x11_ = connection;
        return true;
    }
    // A socket handed down by the compositor can be connected only once: it is left to Qt.
    if (std::getenv("WAYLAND_SOCKET"))
        return true;
    // Without XDG_RUNTIME_DIR a relative name cannot be found, and the library would print an
    // error of its own.
    const std::optional<std::string> name = Variable("WAYLAND_DISPLAY");
    if (!Variable("XDG_RUNTIME_DIR") && !(name && name->front() == '/'))
        return false;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    QtConnected();
    wayland_ = display;
    return true;
}

} // namespace toolkit
