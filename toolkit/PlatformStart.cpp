#include "toolkit/PlatformStart.h"

#include "toolkit/DisplayChoice.h"

#include <cstdio>
#include <cstdlib>
#include <string>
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

// Connects once and lets go at once: the cost is one round trip, on a local server well under
// a millisecond.
bool CanOpen(DisplayServer server) {
    if (server == DisplayServer::X11) {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const bool opened = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        return opened;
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
    wl_display_disconnect(display);
    return true;
}

} // namespace

void PreparePlatform(const char* programName, const char* windowClass) {
    const DisplayChoice choice = ChooseDisplay(
        {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")}, CanOpen);
    if (!choice.failure.empty()) {
        std::fprintf(stderr, "%s: %s\n", programName, choice.failure.c_str());
        std::exit(1);
    }
    if (!choice.platform.empty())
        ::setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
    // The X11 window class's instance part; Qt otherwise takes the name the program was
    // started by.
    ::setenv("RESOURCE_NAME", windowClass, 1);
}

} // namespace toolkit
