#include "os/ExecutablePath.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace os {

// The bytes that the system gives for /proc/self/exe, links resolved: no text conversion, so any
// directory name comes back unchanged. A path longer than PATH_MAX has none.
ExecutablePathResult ExecutablePath() {
    // readlink does not say how long the link is: grow the buffer until the path fits with room
    // to spare.
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return {{}, std::string("/proc/self/exe: ") + std::strerror(errno)};
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            return {path, {}};
        }
        path.resize(path.size() * 2);
    }
}

} // namespace os
