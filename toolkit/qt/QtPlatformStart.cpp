#include "toolkit/qt/QtPlatformStart.h"

#include "toolkit/qt/QtDisplayChoice.h"
#include "toolkit/qt/QtDisplayProbe.h"

#include <QGuiApplication>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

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

// A closed standard descriptor would be the number of the next file opened, such as the display
// connection's, and what is written on stderr would go into that connection.
void OpenClosedStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number: this one, as those below it are open.
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

} // namespace

PlatformStart::PlatformStart(const char* windowClass) {
    OpenClosedStandardDescriptors();
    const DisplayEnvironment environment{Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"),
                                         Variable("WAYLAND_DISPLAY"), Variable("WAYLAND_SOCKET")};
    const DisplayChoice choice = ChooseDisplay(
        environment, [&](DisplayServer server) { return Probe(server, environment); });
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
    x11_ = ProbeSocket();
    // A platform can start with no screen to show windows on, as the framebuffer's does without
    // a device; Qt would abort at the first window.
    if (holdingMessages_ && !QGuiApplication::primaryScreen())
        EndWithoutDisplay(Hold().startFailure);
    PassOnMessages();
}

void PlatformStart::PassOnMessages() {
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

std::optional<std::string> PlatformStart::Probe(DisplayServer server,
                                                const DisplayEnvironment& environment) {
    if (server == DisplayServer::X11) {
        ProbeResult result = ProbeX11(environment.x11Display.value_or(""));
        x11_ = std::move(result.connection);
        return result.failure;
    }
    if (environment.waylandSocket)
        return ProbeWaylandSocket(*environment.waylandSocket).failure;
    // The client library's default socket when none is named.
    ProbeResult result = ProbeWaylandDisplay(environment.waylandDisplay.value_or("wayland-0"),
                                             Variable("XDG_RUNTIME_DIR"));
    // Qt is handed the connection that answered, as a compositor hands one to its clients.
    if (result.connection)
        ::setenv("WAYLAND_SOCKET", std::to_string(result.connection.Release()).c_str(), 1);
    return result.failure;
}

} // namespace toolkit
