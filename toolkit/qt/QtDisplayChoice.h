#pragma once

#include <functional>
#include <optional>
#include <string>

namespace toolkit {

enum class DisplayServer { X11, Wayland };

// The variables that name the display; an empty value counts as not set.
struct DisplayEnvironment {
    std::optional<std::string> qtPlatform;     // QT_QPA_PLATFORM
    std::optional<std::string> x11Display;     // DISPLAY
    std::optional<std::string> waylandDisplay; // WAYLAND_DISPLAY
    // WAYLAND_SOCKET: a connection handed down by the compositor, taken before WAYLAND_DISPLAY.
    std::optional<std::string> waylandSocket = std::nullopt;
};

struct DisplayChoice {
    // The platform to ask Qt for; empty leaves Qt's own choice.
    std::string platform;
    // Set when no display can be opened: why, naming each variable that was tried.
    std::string failure;
};

// Decides before the Qt application exists whether its platform can reach a display, asking
// canOpen about each display server that the environment names. QT_QPA_PLATFORM, when set, is
// followed as Qt follows it; platforms without a display server (offscreen, vnc, ...) are left
// to Qt. Without it X11 comes first, as in Qt, and Wayland is taken when X11 cannot be opened.
DisplayChoice ChooseDisplay(const DisplayEnvironment& environment,
                            const std::function<bool(DisplayServer)>& canOpen);

// Why no display could be opened when Qt fails to start the platform that `choice`, without a
// failure of its own, left it to start: naming what it was asked for.
std::string PlatformStartFailure(const DisplayEnvironment& environment,
                                 const DisplayChoice& choice);

} // namespace toolkit
