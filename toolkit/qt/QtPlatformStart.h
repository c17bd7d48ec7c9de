#pragma once

struct xcb_connection_t;

namespace toolkit {

// What the Qt application must know from the environment before it is created, set up on the
// one thread there is: Qt ends the process with an abort and a core dump when its platform
// cannot reach a display, and takes the window's instance name from the environment.
class PlatformStart {
public:
    // Ends the process with status 1 and one line on stderr, naming what was tried, when no
    // display can be opened. Otherwise asks Qt for Wayland when only a Wayland display can be
    // opened, and gives every window the instance name `windowClass`. Until QtConnected, a
    // platform that Qt then fails to start ends the process the same way instead of Qt's
    // abort, and Qt's messages are held back so that this line is the only one.
    explicit PlatformStart(const char* windowClass);
    ~PlatformStart();
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

    // Closes the connection that found the display and passes on Qt's messages held back; to be
    // called once Qt has its own connection. Held until then, because an X server without
    // clients resets when the last one leaves, and drops a connection that arrives meanwhile,
    // such as Qt's. A platform that started without a screen ends the process here.
    void QtConnected();

private:
    bool CanOpen(bool x11);
    void CloseProbe();
    void PassOnMessages();

    xcb_connection_t* x11_ = nullptr;
    // The socket of the Wayland display, connected as the Wayland client library connects it.
    int wayland_ = -1;
    bool holdingMessages_ = false;
};

} // namespace toolkit
