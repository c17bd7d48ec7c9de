#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// The probes that look at a display server before Qt does, over the protocols' first exchange
// written out here, so that neither client library ever blocks on a silent server, writes a
// server's bytes to the terminal or leaves Qt with a connection that fails inside it.
namespace toolkit {

// How long a display server has to answer the probe. A local server answers within a few
// milliseconds, a loaded desktop or a display forwarded over a slow link within a second; a
// user at a terminal takes a program that is silent for much longer to hang.
inline constexpr std::chrono::milliseconds kProbeDeadline{3000};

// A descriptor of this process, closed when it goes.
class ProbeSocket {
public:
    ProbeSocket() = default;
    explicit ProbeSocket(int fd) : fd_(fd) {}
    ProbeSocket(ProbeSocket&& other) noexcept : fd_(other.Release()) {}
    ProbeSocket& operator=(ProbeSocket&& other) noexcept;
    ~ProbeSocket();

    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

struct ProbeResult {
    // Why the display cannot be used, in words; nothing when it can.
    std::optional<std::string> failure;
    // A connection to hold until Qt has its own (X11), or to hand on to Qt (Wayland).
    ProbeSocket connection;
};

// Connects to the X server of `display` ([protocol/][host]:display[.screen]) with the user's
// cookie and reads its answer to the connection set-up. The connection is kept only when this
// is the server's first client: such a server resets when its last client leaves, and drops
// a connection that arrives meanwhile, such as Qt's.
ProbeResult ProbeX11(std::string_view display);

// Makes one round trip on the Wayland connection handed down as descriptor `number`
// (WAYLAND_SOCKET), which then goes to Qt.
ProbeResult ProbeWaylandSocket(std::string_view number);

// Connects to the Wayland socket `name` (WAYLAND_DISPLAY, or "wayland-0"), in `runtimeDir`
// unless it is a path, and makes one round trip on it; the connection then goes to Qt, so that
// Qt talks to the compositor that answered.
ProbeResult ProbeWaylandDisplay(std::string_view name, std::optional<std::string_view> runtimeDir);

// What the probes read, given as functions of the bytes for their tests.

struct X11DisplayName {
    std::string protocol; // "unix", "tcp", "inet", "inet6" or empty
    std::string host;     // empty for this machine's socket
    unsigned display = 0;
    // The screen asked for; numbers too large for the type count as the largest.
    std::uint64_t screen = 0;
};

std::optional<X11DisplayName> ParseX11DisplayName(std::string_view name);

enum class Answer { Incomplete, Accepted, Refused, NotTheProtocol };

struct X11SetupAnswer {
    Answer answer = Answer::Incomplete;
    std::string reason;   // the server's own words, when it refused
    unsigned screens = 0; // when accepted
    // When accepted: the server gave this connection its first client slot, so that it may
    // have no other client.
    bool firstSlot = false;
};

// Reads the server's answer to the set-up request in `bytes`, all that it sent so far.
X11SetupAnswer ReadX11SetupAnswer(std::span<const unsigned char> bytes);

// The request that opens the round trip: wl_display.sync with the callback's id 2.
std::span<const unsigned char> WaylandSyncRequest();

struct WaylandAnswer {
    Answer answer = Answer::Incomplete;
    std::string reason; // the compositor's error message, when it answered with one
};

// Reads what the compositor sent after WaylandSyncRequest: the callback's done and the release
// of its id complete the round trip.
WaylandAnswer ReadWaylandAnswer(std::span<const unsigned char> bytes);

} // namespace toolkit
