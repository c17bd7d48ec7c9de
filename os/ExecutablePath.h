#pragma once

#include <string>

namespace os {

// The full path of the running executable as the system gives it, in the program's 8-bit path
// text. Throws EFOpenError when the system gives no path.
std::string ExecutablePath();

} // namespace os
