// The Wayland probe: one round trip of the core protocol, wl_display.sync, on the connection
// that Qt then takes. A round trip that also fetched the registry would leave the registry's
// id taken on the compositor's side, where Qt's client makes its own registry with that id.
#include "toolkit/qt/QtDisplayChoice.h"
#include "toolkit/qt/QtDisplayProbe.h"
#include "toolkit/qt/QtProbeExchange.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace toolkit {

namespace {

// The wire protocol is in the machine's own byte order.
std::uint32_t Word(std::span<const unsigned char> bytes, std::size_t at) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
}

constexpr std::uint32_t kDisplay = 1;  // wl_display, the object that every connection has
constexpr std::uint32_t kCallback = 2; // the callback that the sync request makes
constexpr std::uint32_t kErrorEvent = 0, kDeleteIdEvent = 1, kDoneEvent = 0;
// The longest message that the protocol's libraries send or take.
constexpr std::uint32_t kLongestMessage = 4096;

std::optional<std::string> RoundTrip(int fd) {
    WaylandAnswer answer;
    if (auto failure = Exchange(
            fd, WaylandSyncRequest(), "the compositor",
            [&](std::span<const unsigned char> bytes) {
                answer = ReadWaylandAnswer(bytes);
                return answer.answer != Answer::Incomplete;
            },
            std::chrono::steady_clock::now() + kProbeDeadline))
        return failure;
    switch (answer.answer) {
    case Answer::Accepted:
        return std::nullopt;
    case Answer::Refused:
        return "the compositor answered with an error: \"" + PlainText(answer.reason) + "\"";
    default:
        return "what it sent is not the Wayland protocol";
    }
}

} // namespace

std::span<const unsigned char> WaylandSyncRequest() {
    static const std::array<unsigned char, 12> request = [] {
        const std::uint32_t words[] = {kDisplay, 12u << 16 /* size, opcode 0: sync */, kCallback};
        std::array<unsigned char, 12> bytes{};
        std::memcpy(bytes.data(), words, sizeof words);
        return bytes;
    }();
    return request;
}

WaylandAnswer ReadWaylandAnswer(std::span<const unsigned char> bytes) {
    WaylandAnswer result;
    bool done = false;
    std::size_t at = 0;
    while (bytes.size() - at >= 8) {
        const std::uint32_t object = Word(bytes, at);
        const std::uint32_t size = Word(bytes, at + 4) >> 16;
        const std::uint32_t opcode = Word(bytes, at + 4) & 0xFFFF;
        const bool error = object == kDisplay && opcode == kErrorEvent;
        const bool deleteId = object == kDisplay && opcode == kDeleteIdEvent && size == 12;
        const bool doneEvent = object == kCallback && opcode == kDoneEvent && size == 12;
        if (size % 4 != 0 ||
            !(doneEvent || deleteId || (error && size >= 20 && size <= kLongestMessage)))
            return {Answer::NotTheProtocol, ""};
        if (bytes.size() - at < size)
            return result;
        if (error) {
            // The object, the code, then the message: its length with the NUL, and its bytes.
            const std::uint32_t length = Word(bytes, at + 16);
            if (length == 0 || length > size - 20)
                return {Answer::NotTheProtocol, ""};
            std::string_view message(reinterpret_cast<const char*>(bytes.data() + at + 20),
                                     length - 1);
            return {Answer::Refused, std::string(message.substr(0, message.find('\0')))};
        }
        if (doneEvent) {
            if (done)
                return {Answer::NotTheProtocol, ""};
            done = true;
        } else if (!done || Word(bytes, at + 8) != kCallback) {
            return {Answer::NotTheProtocol, ""};
        } else {
            // The callback's id is free again: Qt's client starts its own ids there.
            at += size;
            return {at == bytes.size() ? Answer::Accepted : Answer::NotTheProtocol, ""};
        }
        at += size;
    }
    return result;
}

ProbeResult ProbeWaylandSocket(std::string_view number) {
    int fd = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), fd);
    struct stat status {};
    if (error != std::errc{} || end != number.data() + number.size() || fd < 0 ||
        ::fstat(fd, &status) != 0 || !S_ISSOCK(status.st_mode))
        return {"it is no open socket", {}};
    // The descriptor is Qt's: the variable hands it on.
    return {RoundTrip(fd), {}};
}

ProbeResult ProbeWaylandDisplay(std::string_view name, std::optional<std::string_view> runtimeDir) {
    const bool absolute = name.starts_with('/');
    if (!absolute && !(runtimeDir && runtimeDir->starts_with('/')))
        return {"XDG_RUNTIME_DIR is not set to a directory", {}};
    const std::string path =
        absolute ? std::string(name) : std::string(*runtimeDir) + "/" + std::string(name);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return {"the socket's path is too long", {}};
    path.copy(address.sun_path, path.size());
    const auto deadline = std::chrono::steady_clock::now() + kProbeDeadline;
    ConnectOutcome outcome = ConnectWithin(
        reinterpret_cast<const sockaddr*>(&address),
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1), deadline);
    if (outcome.silent)
        return {Silent("the compositor"), {}};
    if (!outcome.socket)
        return {ConnectFailure("compositor", outcome.error), {}};
    if (auto failure = RoundTrip(outcome.socket.Get()))
        return {std::move(failure), {}};
    // Handed on as the client library takes a connection: blocking, and closed on exec as the
    // client library makes it in any case.
    const int fd = outcome.socket.Get();
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return {std::nullopt, std::move(outcome.socket)};
}

} // namespace toolkit
