#include "toolkit/qt/QtPlatformStart.h"

#include "toolkit/qt/QtDisplayChoice.h"

#include <QGuiApplication>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace toolkit {

namespace {

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

[[noreturn]] void EndWithoutDisplay(const std::string& failure) {
    // The name the program was started by, as every message before the first window begins.
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, failure.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// A message of Qt's while its platform starts, passed on once it has started.
struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

// Qt calls its message handler from any thread; the held messages are shared with it.
struct MessageHold {
    std::mutex mutex;
    std::vector<HeldMessage> messages;
    QtMessageHandler previous = nullptr;
    std::string startFailure;
};

MessageHold& Hold() {
    static MessageHold hold;
    return hold;
}

const char* OrNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

// Qt reports a platform that cannot start as a fatal message, and aborts once the handler
// returns: this one ends the program first, with the one line.
void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    MessageHold& hold = Hold();
    const std::lock_guard lock(hold.mutex);
    if (type == QtFatalMsg)
        EndWithoutDisplay(hold.startFailure);
    hold.messages.push_back({type, context.file ? context.file : "", context.line,
                             context.function ? context.function : "",
                             context.category ? context.category : "", text});
}

// Whether `number` names a descriptor of this process that is a connected socket, looked at
// without reading from it.
bool IsOpenSocket(const char* number) {
    char* end = nullptr;
    errno = 0;
    const long fd = std::strtol(number, &end, 10);
    struct stat status {};
    if (errno != 0 || end == number || *end != '\0' || fd < 0 || fd > INT_MAX ||
        ::fstat(static_cast<int>(fd), &status) != 0 || !S_ISSOCK(status.st_mode))
        return false;
    pollfd peer{static_cast<int>(fd), POLLRDHUP, 0};
    return ::poll(&peer, 1, 0) >= 0 && (peer.revents & (POLLHUP | POLLRDHUP | POLLERR)) == 0;
}

} // namespace

PlatformStart::PlatformStart(const char* windowClass) {
    const DisplayEnvironment environment{Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"),
                                         Variable("WAYLAND_DISPLAY"), Variable("WAYLAND_SOCKET")};
    const DisplayChoice choice = ChooseDisplay(environment, [this](DisplayServer server) {
        return CanOpen(server == DisplayServer::X11);
    });
    if (!choice.failure.empty())
        EndWithoutDisplay(choice.failure);
    if (!choice.platform.empty())
        ::setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
    // The X11 window class's instance part; Qt otherwise takes the name the program was
    // started by.
    ::setenv("RESOURCE_NAME", windowClass, 1);

    MessageHold& hold = Hold();
    hold.startFailure = PlatformStartFailure(environment, choice);
    hold.previous = qInstallMessageHandler(HoldMessage);
    holdingMessages_ = true;
}

PlatformStart::~PlatformStart() {
    PassOnMessages();
}

void PlatformStart::QtConnected() {
    CloseProbe();
    // A platform can start with no screen to show windows on, as the framebuffer's does without
    // a device; Qt would abort at the first window.
    if (holdingMessages_ && !QGuiApplication::primaryScreen())
        EndWithoutDisplay(Hold().startFailure);
    PassOnMessages();
}

void PlatformStart::PassOnMessages() {
    CloseProbe();
    if (!holdingMessages_)
        return;
    holdingMessages_ = false;
    MessageHold& hold = Hold();
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(hold.mutex);
        qInstallMessageHandler(hold.previous);
        messages.swap(hold.messages);
    }
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(OrNull(message.file), message.line,
                                         OrNull(message.function), OrNull(message.category));
        hold.previous(message.type, context, message.text);
    }
}

void PlatformStart::CloseProbe() {
    if (x11_)
        xcb_disconnect(x11_);
    x11_ = nullptr;
    if (wayland_ >= 0)
        ::close(wayland_);
    wayland_ = -1;
}

// Connects as Qt will; a connection that opens is kept until QtConnected.
bool PlatformStart::CanOpen(bool x11) {
    if (x11) {
        int screen = 0;
        xcb_connection_t* connection = xcb_connect(nullptr, &screen);
        // A screen number that the server lacks, as a leftover multi-head DISPLAY gives, makes
        // Qt's platform fail as surely as a server that is not there.
        if (xcb_connection_has_error(connection) != 0 ||
            screen >= xcb_setup_roots_length(xcb_get_setup(connection))) {
            xcb_disconnect(connection);
            return false;
        }
        CloseProbe();
        x11_ = connection;
        return true;
    }
    // A socket handed down by the compositor can be connected only once: it is left to Qt,
    // once it is known to be a socket that its peer has not closed. Qt ends the process at once,
    // without a word past the messages held, on a connection that fails.
    if (const char* socket = std::getenv("WAYLAND_SOCKET"))
        return IsOpenSocket(socket);
    // The socket that Qt's Wayland client connects to: WAYLAND_DISPLAY, "wayland-0" without
    // it, in XDG_RUNTIME_DIR unless it is an absolute path. Connecting is all that opening the
    // display does before Qt talks to it; the library is not loaded for it.
    const std::string name = Variable("WAYLAND_DISPLAY").value_or("wayland-0");
    const std::optional<std::string> runtime = Variable("XDG_RUNTIME_DIR");
    const bool absolute = name.starts_with('/');
    if (!absolute && !(runtime && runtime->starts_with('/')))
        return false;
    const std::string path = absolute ? name : *runtime + "/" + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    path.copy(address.sun_path, path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address),
                  static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1)) != 0) {
        ::close(socket);
        return false;
    }
    CloseProbe();
    wayland_ = socket;
    return true;
}

} // namespace toolkit
