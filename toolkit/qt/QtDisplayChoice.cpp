#include "toolkit/qt/QtDisplayChoice.h"

#include <algorithm>
#include <cstdio>

namespace toolkit {

namespace {

std::string Quoted(std::string_view variable, std::string_view value) {
    return std::string(variable) + "=\"" + PlainText(value) + "\"";
}

std::string Tried(std::string_view variable, const std::optional<std::string>& value,
                  const std::string& failure) {
    if (!value)
        return std::string(variable) + " is not set";
    return Quoted(variable, *value) + " could not be opened: " + failure;
}

std::string Failure(const std::string& tried) {
    return "no display could be opened (" + tried + ")";
}

// The variable that names the Wayland display, and its value: a handed-down connection before
// the socket's name.
std::pair<std::string_view, const std::optional<std::string>&>
WaylandVariable(const DisplayEnvironment& environment) {
    if (environment.waylandSocket)
        return {"WAYLAND_SOCKET", environment.waylandSocket};
    return {"WAYLAND_DISPLAY", environment.waylandDisplay};
}

std::string TriedWayland(const DisplayEnvironment& environment, const std::string& failure) {
    const auto [variable, value] = WaylandVariable(environment);
    if (!value)
        // The client library's default, which a platform asked for by name goes to.
        return "WAYLAND_DISPLAY is not set and \"wayland-0\" could not be opened: " + failure;
    return Tried(variable, value, failure);
}

std::string Escaped(const char* format, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, format, value);
    return escape;
}

// The length of the UTF-8 sequence at the start of `bytes` and the character it encodes, or a
// length of 0 when it is none (overlong forms and surrogates included).
std::pair<std::size_t, char32_t> Utf8Character(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    char32_t character = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, character = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, character = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, character = lead & 0x07u, least = 0x10000;
    } else {
        return {0, 0};
    }
    if (bytes.size() < length)
        return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0u) != 0x80u)
            return {0, 0};
        character = (character << 6) | (next & 0x3Fu);
    }
    if (character < least || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        return {0, 0};
    return {length, character};
}

} // namespace

std::string PlainText(std::string_view bytes) {
    std::string text;
    while (!bytes.empty()) {
        const auto byte = static_cast<unsigned char>(bytes[0]);
        std::size_t taken = 1;
        if (byte == '"' || byte == '\\') {
            text += '\\';
            text += static_cast<char>(byte);
        } else if (byte >= 0x20 && byte < 0x7F) {
            text += static_cast<char>(byte);
        } else if (byte < 0x80) {
            text += Escaped("\\x%02x", byte);
        } else if (const auto [length, character] = Utf8Character(bytes); length == 0) {
            text += Escaped("\\x%02x", byte);
        } else {
            taken = length;
            // The second set of control characters, which terminals act on as they do on ESC.
            if (character < 0xA0)
                text += Escaped("\\u%04x", static_cast<unsigned>(character));
            else
                text += bytes.substr(0, length);
        }
        bytes.remove_prefix(taken);
    }
    return text;
}

DisplayChoice ChooseDisplay(const DisplayEnvironment& environment, const DisplayProbe& probe) {
    if (environment.qtPlatform) {
        // A list such as "wayland;xcb" is tried in order; options follow a ':'.
        const std::string_view platforms = *environment.qtPlatform;
        std::string tried = Quoted("QT_QPA_PLATFORM", platforms);
        std::size_t begin = 0;
        while (begin <= platforms.size()) {
            const std::size_t end = std::min(platforms.find(';', begin), platforms.size());
            const std::string_view entry = platforms.substr(begin, end - begin);
            const std::string_view name = entry.substr(0, entry.find(':'));
            const std::size_t entryBegin = begin;
            begin = end + 1;
            if (name.empty())
                continue;
            const bool x11 = name == "xcb";
            if (!x11 && !name.starts_with("wayland"))
                // Qt tries this platform and the ones after it.
                return {std::string(platforms.substr(entryBegin)), ""};
            // Qt's X11 platform goes to no display without DISPLAY.
            const std::optional<std::string> failure =
                x11 && !environment.x11Display
                    ? std::optional<std::string>("")
                    : probe(x11 ? DisplayServer::X11 : DisplayServer::Wayland);
            if (!failure)
                return {std::string(entry), ""};
            tried += "; " + (x11 ? Tried("DISPLAY", environment.x11Display, *failure)
                                 : TriedWayland(environment, *failure));
        }
        return {"", Failure(tried)};
    }

    // X11 first: there the window opens at its designed place, which a Wayland compositor
    // chooses for itself.
    std::string x11 = "DISPLAY is not set";
    if (environment.x11Display) {
        const std::optional<std::string> failure = probe(DisplayServer::X11);
        if (!failure)
            return {"xcb", ""};
        x11 = Tried("DISPLAY", environment.x11Display, *failure);
    }
    std::string wayland = "WAYLAND_DISPLAY is not set";
    if (WaylandVariable(environment).second) {
        const std::optional<std::string> failure = probe(DisplayServer::Wayland);
        if (!failure)
            return {"wayland", ""};
        wayland = TriedWayland(environment, *failure);
    }
    return {"", Failure(x11 + "; " + wayland)};
}

std::string PlatformStartFailure(const DisplayEnvironment& environment,
                                 const DisplayChoice& choice) {
    if (environment.qtPlatform)
        return Failure(Quoted("QT_QPA_PLATFORM", *environment.qtPlatform) +
                       " could not be started");
    if (choice.platform == "xcb")
        return Failure("Qt's platform \"xcb\" could not be started on " +
                       Quoted("DISPLAY", environment.x11Display.value_or("")));
    const auto [variable, value] = WaylandVariable(environment);
    return Failure("Qt's platform \"wayland\" could not be started on " +
                   Quoted(variable, value.value_or("")));
}

} // namespace toolkit
