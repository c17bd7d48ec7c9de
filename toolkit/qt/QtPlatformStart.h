#pragma once

#include "toolkit/qt/QtDisplayChoice.h"
#include "toolkit/qt/QtDisplayProbe.h"

#include <optional>
#include <string>

namespace toolkit {

// What the Qt application must know from the environment before it is created, set up on the
// one thread there is: Qt ends the process with an abort and a core dump when its platform
// cannot reach a display, and takes the window's instance name from the environment.
class PlatformStart {
public:
    // Opens any of the standard descriptors that is closed on /dev/null, so that no display
    // connection can take its number and no message be written into one. Ends the process with
    // status 1 and one line on stderr, naming what was tried and why it failed, when no display
    // can be opened; otherwise asks Qt for the display that was found, and gives every window
    // the instance name `windowClass`. Until QtConnected, a platform that Qt then fails to
    // start ends the process the same way instead of Qt's abort, and Qt's messages are held
    // back so that this line is the only one.
    explicit PlatformStart(const char* windowClass);
    ~PlatformStart();
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

    // Closes the probe's X11 connection, if it was kept, and passes on Qt's messages held
    // back; to be called once Qt has its own connection. A platform that started without a
    // screen ends the process here.
    void QtConnected();

private:
    std::optional<std::string> Probe(DisplayServer server, const DisplayEnvironment& environment);
    void PassOnMessages();

    // The probe's connection to an X server that may have no other client (see ProbeX11).
    ProbeSocket x11_;
    bool holdingMessages_ = false;
};

} // namespace toolkit
