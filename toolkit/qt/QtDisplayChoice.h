#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

// Why a display server cannot be used, in words that follow "could not be opened: ", or
// nothing when it can.
using DisplayProbe = std::function<std::optional<std::string>(DisplayServer)>;

// Decides before the Qt application exists which platform Qt is to start, probing each display
// server that the environment names in turn. QT_QPA_PLATFORM, when set, is followed in its
// order, and Qt is asked for the first of its entries that opens; platforms without a display
// server (offscreen, vnc, ...) are left to Qt. Without it X11 comes first, then Wayland. Qt is
// always asked for the server that was found, never left to choose one of its own.
DisplayChoice ChooseDisplay(const DisplayEnvironment& environment, const DisplayProbe& probe);

// Why no display could be opened when Qt fails to start the platform that `choice`, without a
// failure of its own, left it to start: naming what it was asked for.
std::string PlatformStartFailure(const DisplayEnvironment& environment,
                                 const DisplayChoice& choice);

// `bytes` as they can be shown on a terminal: UTF-8 text is kept, while control characters,
// bytes that are no UTF-8, '"' and '\' are written as escapes (\x1b, \u009b, \", \\).
std::string PlainText(std::string_view bytes);

} // namespace toolkit
