// What the X11 and the Wayland probe share: connecting and asking with a deadline.
#include "toolkit/qt/QtDisplayProbe.h"

#include "toolkit/qt/QtProbeExchange.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace toolkit {

ProbeSocket& ProbeSocket::operator=(ProbeSocket&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far is closed first, or it would leak; the self-check above keeps
        // it from closing the one being moved.
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

ProbeSocket::~ProbeSocket() {
    if (fd_ >= 0)
        ::close(fd_);
}

namespace {

using Clock = std::chrono::steady_clock;

// Waits until `fd` is ready for `events` or has failed; false when the deadline comes first.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        // Worked out anew each round, so interrupted waits do not extend the deadline. Rounding up
        // turns 0.4 ms into 1, where truncation would give 0 and time out early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd ready{fd, events, 0};
        const int count = ::poll(&ready, 1, static_cast<int>(left.count()));
        // A poll error other than an interruption also counts as ready, leaving the caller's next
        // socket call to report what is wrong.
        if (count > 0 || (count < 0 && errno != EINTR))
            return true;
    }
}

} // namespace

std::string Silent(std::string_view server) {
    return std::string(server) + " did not answer within " +
           std::to_string(
               std::chrono::duration_cast<std::chrono::seconds>(kProbeDeadline).count()) +
           " seconds";
}

std::string ConnectFailure(std::string_view listener, int error) {
    if (error == ENOENT || error == ECONNREFUSED)
        return "no " + std::string(listener) + " listens there";
    return std::string("it could not be reached: ") + std::strerror(error);
}

ConnectOutcome ConnectWithin(const sockaddr* address, socklen_t length,
                             std::chrono::steady_clock::time_point deadline) {
    // Non-blocking, so that connect returns at once and the wait is bounded by the deadline. On
    // every failing path the socket closes itself.
    ProbeSocket socket(::socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket)
        return {{}, errno, false};
    if (::connect(socket.Get(), address, length) == 0)
        return {std::move(socket), 0, false};
    if (errno != EINPROGRESS)
        return {{}, errno, false};
    // The last field marks a timeout, which has no error number.
    if (!WaitFor(socket.Get(), POLLOUT, deadline))
        return {{}, 0, true};
    // A socket also turns writable when connecting failed, so the outcome has to be read from
    // SO_ERROR.
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        error = errno;
    if (error != 0)
        return {{}, error, false};
    return {std::move(socket), 0, false};
}

// Sends the whole request, then collects the answer until `complete` accepts it; returns nothing
// on success, else the reason in words. One deadline covers both halves, and the descriptor stays
// open and owned by the caller.
std::optional<std::string>
Exchange(int fd, std::span<const unsigned char> request, std::string_view server,
         const std::function<bool(std::span<const unsigned char>)>& complete,
         std::chrono::steady_clock::time_point deadline) {
    while (!request.empty()) {
        // MSG_NOSIGNAL turns a closed peer into EPIPE instead of a signal that would end the
        // program, and MSG_DONTWAIT keeps even a blocking descriptor from stalling here.
        const ssize_t sent =
            ::send(fd, request.data(), request.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            // A send may take only part: 5 of 12 bytes leaves 7 for the next round.
            request = request.subspan(static_cast<std::size_t>(sent));
        } else if (errno == EPIPE || errno == ECONNRESET) {
            return std::string(server) + " closed the connection";
        } else if (errno == EAGAIN || errno == EINTR) {
            if (!WaitFor(fd, POLLOUT, deadline))
                return Silent(server);
        } else {
            return std::string("it could not be written to: ") + std::strerror(errno);
        }
    }
    std::vector<unsigned char> received;
    unsigned char buffer[4096];
    // `complete` sees all bytes so far each time, since an answer may arrive in pieces.
    while (!complete(received)) {
        if (!WaitFor(fd, POLLIN, deadline))
            return Silent(server);
        // A count of 0 is the peer's orderly close. EAGAIN and EINTR go round again, back to the
        // wait that checks the deadline.
        const ssize_t count = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (count > 0)
            received.insert(received.end(), buffer, buffer + count);
        else if (count == 0 || errno == ECONNRESET)
            return std::string(server) + " closed the connection";
        else if (errno != EAGAIN && errno != EINTR)
            return std::string("it could not be read from: ") + std::strerror(errno);
    }
    return std::nullopt;
}

} // namespace toolkit
