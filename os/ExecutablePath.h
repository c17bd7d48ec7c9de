#pragma once

#include <string>

namespace os {

// The full path of the running executable as the system gives it, in the path text that
// os::OpenSharedForReading takes; or, when the system gives none, why not.
struct ExecutablePathResult {
    std::string path;
    // Empty when there is a path; else the system's reason, such as "error 5".
    std::string failure;
};
ExecutablePathResult ExecutablePath();

} // namespace os
