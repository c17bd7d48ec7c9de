#include "toolkit/qt/QtDisplayChoice.h"

#include <algorithm>
#include <string_view>

namespace toolkit {

namespace {

std::string Quoted(std::string_view variable, const std::string& value) {
    return std::string(variable) + "=\"" + value + "\"";
}

std::string Tried(std::string_view variable, const std::optional<std::string>& value) {
    if (!value)
        return std::string(variable) + " is not set";
    return Quoted(variable, *value) + " could not be opened";
}

std::string Failure(const std::string& tried) {
    return "no display could be opened (" + tried + ")";
}

} // namespace

DisplayChoice ChooseDisplay(const DisplayEnvironment& environment,
                            const std::function<bool(DisplayServer)>& canOpen) {
    const std::string x11 = Tried("DISPLAY", environment.x11Display);
    const std::string wayland = environment.waylandSocket
                                    ? Tried("WAYLAND_SOCKET", environment.waylandSocket)
                                    : Tried("WAYLAND_DISPLAY", environment.waylandDisplay);

    if (environment.qtPlatform) {
        // A list such as "wayland;xcb" is tried in order; options follow a ':'.
        const std::string_view platforms = *environment.qtPlatform;
        std::string tried = Quoted("QT_QPA_PLATFORM", *environment.qtPlatform);
        std::size_t begin = 0;
        while (begin <= platforms.size()) {
            const std::size_t end = std::min(platforms.find(';', begin), platforms.size());
            const std::string_view entry = platforms.substr(begin, end - begin);
            const std::string_view name = entry.substr(0, entry.find(':'));
            begin = end + 1;
            if (name.empty())
                continue;
            if (name == "xcb") {
                if (canOpen(DisplayServer::X11))
                    return {};
                tried += "; " + x11;
            } else if (name.starts_with("wayland")) {
                if (canOpen(DisplayServer::Wayland))
                    return {};
                tried += "; " + wayland;
            } else {
                return {};
            }
        }
        return {"", Failure(tried)};
    }

    if (environment.x11Display && canOpen(DisplayServer::X11))
        return {};
    if (environment.waylandDisplay && canOpen(DisplayServer::Wayland))
        return {"wayland", ""};
    return {"", Failure(x11 + "; " + wayland)};
}

std::string PlatformStartFailure(const DisplayEnvironment& environment,
                                 const DisplayChoice& choice) {
    if (environment.qtPlatform)
        return Failure(Quoted("QT_QPA_PLATFORM", *environment.qtPlatform) +
                       " could not be started");
    // Without QT_QPA_PLATFORM, Qt starts its X11 platform unless Wayland was asked for.
    if (choice.platform != "wayland")
        return Failure("Qt's platform \"xcb\" could not be started on " +
                       Quoted("DISPLAY", environment.x11Display.value_or("")));
    return Failure("Qt's platform \"wayland\" could not be started on " +
                   (environment.waylandSocket
                        ? Quoted("WAYLAND_SOCKET", *environment.waylandSocket)
                        : Quoted("WAYLAND_DISPLAY", environment.waylandDisplay.value_or(""))));
}

} // namespace toolkit
