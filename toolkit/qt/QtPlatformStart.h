#pragma once

struct xcb_connection_t;

namespace toolkit {

// What the Qt application must know from the environment before it is created, set up on the
// one thread there is: Qt ends the process with an abort and a core dump when its platform
// cannot reach a display, and takes the window's instance name from the environment when the
// command line gives none.
class PlatformStart {
public:
    // Ends the process with status 1 and one line on stderr, naming the variables tried, when
    // no display can be opened. Otherwise asks Qt for Wayland when only a Wayland display can
    // be opened, and gives every window the instance name `windowClass` however the program was
    // started. A platform named on the command line (-platform) is left to Qt. `argc` and
    // `argv` are those that the Qt application will be given.
    PlatformStart(int argc, char** argv, const char* windowClass);
    ~PlatformStart();
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

    // Closes the connection that found the display; to be called once Qt has its own. Held
    // until then, because an X server without clients resets when the last one leaves, and
    // drops a connection that arrives meanwhile, such as Qt's.
    void QtConnected();

private:
    bool CanOpen(bool x11);

    xcb_connection_t* x11_ = nullptr;
    // The socket of the Wayland display, connected as the Wayland client library connects it.
    int wayland_ = -1;
};

} // namespace toolkit
