#include "toolkit/qt/QtPlatformStart.h"

#include "toolkit/qt/QtDisplayChoice.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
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
    if (wayland_ >= 0)
        ::close(wayland_);
    wayland_ = -1;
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
    // The socket that Qt's Wayland client connects to: WAYLAND_DISPLAY, "wayland-0" without
    // it, in XDG_RUNTIME_DIR unless it is an absolute path. Connecting is all that opening the
    // display does before Qt talks to it; the library is not loaded for it.
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const std::string name = display ? display : "wayland-0";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const bool absolute = name.starts_with('/');
    if (!absolute && !(runtime && runtime[0] == '/'))
        return false;
    const std::string path = absolute ? name : std::string(runtime) + "/" + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    path.copy(address.sun_path, path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address),
                  static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1)) != 0) {
        ::close(socket);
        return false;
    }
    QtConnected();
    wayland_ = socket;
    return true;
}

} // namespace toolkit
