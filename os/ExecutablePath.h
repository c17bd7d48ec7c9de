#pragma once

#include <string>

namespace os {

// The full path of the running executable as the system gives it, in the path text that
// os::OpenSharedForReading takes. Throws EFOpenError when the system gives no path.
std::string ExecutablePath();

} // namespace os
