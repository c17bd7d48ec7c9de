// The X11 probe: the display name as X defines it, the user's cookie as libXau finds it for
// the client library, and the connection set-up of the X11 protocol.
#include "toolkit/qt/QtDisplayChoice.h"
#include "toolkit/qt/QtDisplayProbe.h"
#include "toolkit/qt/QtProbeExchange.h"

#include <X11/Xauth.h>
#include <arpa/inet.h>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <limits>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace toolkit {

namespace {

using Clock = std::chrono::steady_clock;

// Display n listens on TCP port 6000 + n: display 1 is on 6001.
constexpr unsigned kTcpPortBase = 6000;
// Address families of the authority file that the X11 headers define.
constexpr unsigned short kFamilyInternet = 0;
constexpr unsigned short kFamilyInternet6 = 6;

// Takes a text made wholly of decimal digits; an empty text, a sign or a space fails. A number too
// large for the type still succeeds, held at the type's maximum: the parser refuses a display
// number there, while a screen number goes on to be compared with the server's screens.
template <typename Number> bool ParseDigits(std::string_view text, Number& number) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars leaves the number untouched when it is out of range, so the maximum is stored
    // here.
    if (error == std::errc::result_out_of_range)
        number = std::numeric_limits<Number>::max();
    return end == text.data() + text.size() || error == std::errc::result_out_of_range;
}

// Little-endian, the order that the 'l' at the head of SetupRequest asks of the server: the bytes
// 11, 0 give 11.
unsigned Read16(const unsigned char* bytes) {
    return bytes[0] | (bytes[1] << 8);
}

// The top byte is widened before its shift, since as an int a byte of 128 or more would be shifted
// into the sign bit.
std::uint32_t Read32(const unsigned char* bytes) {
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t{bytes[3]} << 24);
}

// Fills up with zero bytes to a multiple of four: a name of 18 bytes gets 2, data of 16 bytes gets
// none, because the outer remainder turns 4 into 0.
void AppendPadded(std::vector<unsigned char>& request, const char* data, std::size_t length) {
    request.insert(request.end(), data, data + length);
    request.resize(request.size() + (4 - length % 4) % 4);
}

void Append16(std::vector<unsigned char>& request, std::size_t value) {
    request.push_back(static_cast<unsigned char>(value & 0xFF));
    request.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

struct DisposeAuth {
    void operator()(Xauth* auth) const { XauDisposeAuth(auth); }
};

// The MIT-MAGIC-COOKIE-1 entry of the authority file for the server at the other end of
// `socket`, looked up by its address as the client library does: a local server by this
// machine's name.
std::unique_ptr<Xauth, DisposeAuth> FindCookie(int socket, unsigned display) {
    sockaddr_storage peer{};
    socklen_t peerLength = sizeof peer;
    // The local family stands unless the peer proves to have an address beyond this machine.
    // Loopback peers, 127.x.x.x and ::1, keep it and are looked up by host name.
    unsigned short family = FamilyLocal;
    std::string address;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0) {
        if (peer.ss_family == AF_INET) {
            const auto& inet = reinterpret_cast<const sockaddr_in&>(peer);
            const auto* bytes = reinterpret_cast<const char*>(&inet.sin_addr);
            if (static_cast<unsigned char>(bytes[0]) != 127)
                family = kFamilyInternet, address.assign(bytes, 4);
        } else if (peer.ss_family == AF_INET6) {
            const auto& inet6 = reinterpret_cast<const sockaddr_in6&>(peer);
            const auto* bytes = reinterpret_cast<const char*>(&inet6.sin6_addr);
            // An IPv4 peer on an IPv6 socket carries its address in the last four of the 16 bytes,
            // and is looked up as a plain IPv4 one.
            if (IN6_IS_ADDR_V4MAPPED(&inet6.sin6_addr)) {
                if (static_cast<unsigned char>(bytes[12]) != 127)
                    family = kFamilyInternet, address.assign(bytes + 12, 4);
            } else if (!IN6_IS_ADDR_LOOPBACK(&inet6.sin6_addr)) {
                family = kFamilyInternet6, address.assign(bytes, 16);
            }
        }
    }
    if (family == FamilyLocal) {
        // The zeroed array and the length of one less keep a NUL at the end even when the name is
        // cut short.
        char name[256] = {};
        if (::gethostname(name, sizeof name - 1) == 0)
            address = name;
    }
    const std::string number = std::to_string(display);
    char cookieName[] = "MIT-MAGIC-COOKIE-1";
    char* names[] = {cookieName};
    const int nameLengths[] = {static_cast<int>(sizeof cookieName - 1)};
    // Null when no entry matches; SetupRequest then sends no cookie and leaves the decision to the
    // server.
    return std::unique_ptr<Xauth, DisposeAuth>(XauGetBestAuthByAddr(
        family, static_cast<unsigned short>(address.size()), address.data(),
        static_cast<unsigned short>(number.size()), number.data(), 1, names, nameLengths));
}

// The set-up request, in the little-endian byte order, with the cookie when there is one.
std::vector<unsigned char> SetupRequest(const Xauth* cookie) {
    // The head carries the lengths without padding, though the strings after it are padded.
    // Without a cookie both are 0 and the request is its 12-byte head alone.
    const std::size_t nameLength = cookie ? cookie->name_length : 0;
    const std::size_t dataLength = cookie ? cookie->data_length : 0;
    std::vector<unsigned char> request{'l', 0};
    Append16(request, 11); // protocol 11.0
    Append16(request, 0);
    Append16(request, nameLength);
    Append16(request, dataLength);
    Append16(request, 0);
    if (cookie) {
        AppendPadded(request, cookie->name, nameLength);
        AppendPadded(request, cookie->data, dataLength);
    }
    return request;
}

// This machine's socket of display `display`: the abstract one first, as the client library
// connects, then the file.
ConnectOutcome ConnectLocal(unsigned display, Clock::time_point deadline) {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
    ConnectOutcome outcome;
    for (const bool abstract : {true, false}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // An abstract name begins with a NUL and ends where its length says, so a NUL at the end
        // would become part of the name; a file's path is counted with its closing NUL. For
        // display 0 the path has 17 characters, which makes 18 past the offset in both cases.
        const std::size_t offset = abstract ? 1 : 0;
        path.copy(address.sun_path + offset, path.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                                   path.size() + (abstract ? 0 : 1));
        outcome = ConnectWithin(reinterpret_cast<const sockaddr*>(&address), length, deadline);
        // Only a missing or refusing abstract socket leads on to the file. A connection, a silent
        // server or another error ends the search and is what the caller sees.
        if (outcome.socket || outcome.silent ||
            (outcome.error != ENOENT && outcome.error != ECONNREFUSED))
            break;
    }
    return outcome;
}

// The failure is set when no connection could be tried at all, for want of a port or an address;
// otherwise the outcome tells how it went.
struct Connected {
    ConnectOutcome outcome;
    std::optional<std::string> failure;
};

Connected ConnectTcp(const X11DisplayName& name, Clock::time_point deadline) {
    // Ports end at 65535, so 59535 is the highest display with one. Subtracting from the limit
    // avoids a sum that could wrap for a huge display number.
    if (name.display > 0xFFFF - kTcpPortBase)
        return {{}, "display " + std::to_string(name.display) + " has no TCP port"};
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_family = name.protocol == "inet"    ? AF_INET
                      : name.protocol == "inet6" ? AF_INET6
                                                 : AF_UNSPEC;
    addrinfo* found = nullptr;
    const std::string host = name.host.empty() ? "localhost" : name.host;
    const std::string port = std::to_string(kTcpPortBase + name.display);
    if (const int error = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); error != 0)
        return {{}, "its host cannot be found: " + std::string(::gai_strerror(error))};
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, ::freeaddrinfo);
    ConnectOutcome outcome;
    for (const addrinfo* each = found; each; each = each->ai_next) {
        // The addresses share one deadline. An error leads on to the next address, so the last
        // error is the one reported.
        outcome = ConnectWithin(each->ai_addr, each->ai_addrlen, deadline);
        if (outcome.socket || outcome.silent)
            break;
    }
    return {std::move(outcome), std::nullopt};
}

std::string Trimmed(std::string reason) {
    // A reason may end in line breaks, or in NULs that padded it to a multiple of four.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                               reason.back() == ' ' || reason.back() == '\0'))
        reason.pop_back();
    return reason;
}

std::string ScreensOf(unsigned screens) {
    if (screens == 0)
        return "the X server has no screen";
    if (screens == 1)
        return "the X server has only screen 0";
    return "the X server has screens 0 to " + std::to_string(screens - 1);
}

} // namespace

// Splits the name at its last slash, its last colon and the first dot after that: "tcp/box:1.2"
// gives protocol tcp, host box, display 1 and screen 2. Dividing at the last colon keeps the
// colons of an IPv6 address in the host.
std::optional<X11DisplayName> ParseX11DisplayName(std::string_view text) {
    X11DisplayName name;
    if (const std::size_t slash = text.rfind('/'); slash != std::string_view::npos) {
        name.protocol = text.substr(0, slash);
        text.remove_prefix(slash + 1);
        if (name.protocol != "unix" && name.protocol != "tcp" && name.protocol != "inet" &&
            name.protocol != "inet6")
            return std::nullopt;
    }
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    std::string_view host = text.substr(0, colon);
    // Two colons name a DECnet node, which no client library here speaks.
    if (host.ends_with(':'))
        return std::nullopt;
    // Brackets only set an IPv6 address apart: "[::1]:0" gives the host ::1, the form that
    // getaddrinfo takes.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    name.host = host;
    if (name.host == "unix" && name.protocol.empty())
        name.protocol = "unix", name.host.clear();
    const std::string_view numbers = text.substr(colon + 1);
    const std::size_t dot = numbers.find('.');
    // The maximum stands for a number that did not fit, so it is refused as a display. With no
    // dot, substr takes the rest of the text.
    if (!ParseDigits(numbers.substr(0, dot), name.display) ||
        name.display == std::numeric_limits<unsigned>::max())
        return std::nullopt;
    if (dot != std::string_view::npos && !ParseDigits(numbers.substr(dot + 1), name.screen))
        return std::nullopt;
    return name;
}

// Keeps nothing between calls, so the bytes must start at the answer's first byte. While the
// 8-byte head or the data it announces is still short, the untouched result goes back and the
// exchange reads on.
X11SetupAnswer ReadX11SetupAnswer(std::span<const unsigned char> bytes) {
    X11SetupAnswer result;
    if (bytes.size() < 8)
        return result;
    const unsigned status = bytes[0];
    // The length counts units of four bytes: 2 means 8 bytes of data, 16 with the head.
    const std::size_t length = 4 * std::size_t{Read16(&bytes[6])};
    if (status > 2) {
        result.answer = Answer::NotTheProtocol;
        return result;
    }
    if (bytes.size() < 8 + length)
        return result;
    const std::span<const unsigned char> data = bytes.subspan(8, length);
    result.answer = Answer::NotTheProtocol;
    // Nothing comes after the answer until the client asks.
    if (bytes.size() > 8 + length)
        return result;
    if (status == 0) {
        // A refusal gives its reason's length in the second byte; what follows the reason in the
        // data is padding.
        const std::size_t reasonLength = bytes[1];
        if (reasonLength > length)
            return result;
        result.reason.assign(data.begin(),
                             data.begin() + static_cast<std::ptrdiff_t>(reasonLength));
        result.answer = Answer::Refused;
    } else if (status == 2) {
        // Status 2, a demand for further authentication, gives no length for its reason, so the
        // padding comes along until ProbeX11 trims it.
        result.reason.assign(data.begin(), data.end());
        result.answer = Answer::Refused;
    } else if (Read16(&bytes[2]) == 11 && length >= 32) {
        // In 64 bits, mask + 1 cannot wrap to zero. With a mask of 0x1FFFFF, a base of 0x200000 is
        // place 1 and 0x400000 is place 2.
        const std::uint64_t base = Read32(&data[4]);
        const std::uint64_t mask = Read32(&data[8]);
        result.screens = data[20];
        // The base of a client's resource ids is its place among the clients, scaled by the
        // span of the ids it may make.
        result.firstSlot = base / (mask + 1) == 1;
        result.answer = Answer::Accepted;
    }
    return result;
}

ProbeResult ProbeX11(std::string_view display) {
    const std::optional<X11DisplayName> name = ParseX11DisplayName(display);
    if (!name)
        return {"it is no X display name ([host]:display[.screen])", {}};
    // Taken once, before connecting, so that the connection and the exchange together stay within
    // one limit.
    const Clock::time_point deadline = Clock::now() + kProbeDeadline;
    Connected connected;
    // With neither protocol nor host the display is this machine's socket; "tcp/:0" goes to
    // localhost over TCP instead.
    if (name->protocol == "unix" || (name->protocol.empty() && name->host.empty()))
        connected.outcome = ConnectLocal(name->display, deadline);
    else
        connected = ConnectTcp(*name, deadline);
    if (connected.failure)
        return {connected.failure, {}};
    ConnectOutcome& outcome = connected.outcome;
    if (outcome.silent)
        return {Silent("the X server"), {}};
    if (!outcome.socket)
        return {ConnectFailure("X server", outcome.error), {}};

    const auto cookie = FindCookie(outcome.socket.Get(), name->display);
    X11SetupAnswer answer;
    if (auto failure = Exchange(
            outcome.socket.Get(), SetupRequest(cookie.get()), "the X server",
            [&](std::span<const unsigned char> bytes) {
                answer = ReadX11SetupAnswer(bytes);
                return answer.answer != Answer::Incomplete;
            },
            deadline))
        return {std::move(failure), {}};
    switch (answer.answer) {
    case Answer::Refused:
        return {"the X server refused the connection: \"" + PlainText(Trimmed(answer.reason)) +
                    "\"",
                {}};
    case Answer::Accepted:
        // Screens count from 0, so with 2 screens a request for screen 2 already fails.
        if (name->screen >= answer.screens)
            return {ScreensOf(answer.screens), {}};
        // Both returns report a usable display; only a connection in the first place is handed on.
        if (answer.firstSlot)
            return {std::nullopt, std::move(outcome.socket)};
        return {std::nullopt, {}};
    default:
        return {"what it sent is not the X11 protocol", {}};
    }
}

} // namespace toolkit
