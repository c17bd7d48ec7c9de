#pragma once

namespace toolkit {

// What the Qt application must know from the environment before it is created, set up on the
// one thread there is: Qt ends the process with an abort and a core dump when its platform
// cannot reach a display, and takes the window's instance name from the environment when the
// command line gives none.
//
// Ends the process with status 1 and one line on stderr, naming the variables tried, when no
// display can be opened. Otherwise asks Qt for Wayland when only a Wayland display can be
// opened, and gives every window the instance name `windowClass` however the program was
// started. A platform named on the command line (-platform) is left to Qt. `argc` and `argv`
// are those that the Qt application will be given.
void PreparePlatform(int argc, char** argv, const char* windowClass);

} // namespace toolkit
