#pragma once

#include <string>

namespace toolkit {

// The full path of the running executable, links resolved, as the bytes that the system gives
// for /proc/self/exe: no text conversion, so any directory name comes back unchanged. Throws
// EFOpenError when the system gives no path, such as for one longer than PATH_MAX.
std::string ExecutablePathFromProc();

} // namespace toolkit
