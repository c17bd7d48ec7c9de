#pragma once

#include "toolkit/qt/QtDisplayProbe.h"

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/socket.h>

// Connecting and asking with a deadline, for the probes of QtX11Probe.cpp and QtWaylandProbe.cpp.
namespace toolkit {

struct ConnectOutcome {
    ProbeSocket socket;  // connected, non-blocking; empty when connecting failed
    int error = 0;       // why it failed, when it did before the deadline
    bool silent = false; // the deadline came first
};

ConnectOutcome ConnectWithin(const sockaddr* address, socklen_t length,
                             std::chrono::steady_clock::time_point deadline);

// Sends `request` on `fd` and reads until `complete`, given all that was received so far, says
// that the answer is there; otherwise says why not, `server` ("the X server") naming the other
// side.
std::optional<std::string>
Exchange(int fd, std::span<const unsigned char> request, std::string_view server,
         const std::function<bool(std::span<const unsigned char>)>& complete,
         std::chrono::steady_clock::time_point deadline);

// "`server` did not answer within N seconds".
std::string Silent(std::string_view server);

// Why connecting failed with `error`: "no `listener` listens there" when nothing listens at the
// address, such as "X server" or "compositor".
std::string ConnectFailure(std::string_view listener, int error);

} // namespace toolkit
