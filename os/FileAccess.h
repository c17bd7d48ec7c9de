#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace os {

// A regular file opened for reading while others may read it but not write it; closed when
// the object goes.
class SharedReadFile {
public:
    virtual ~SharedReadFile() = default;

    // The size in bytes when it was opened, taken once the file was locked.
    virtual std::int64_t Size() const = 0;
    // Fills buffer[0, size) with the next bytes, the first ones after opening; returns the
    // bytes read, fewer at the end of the file, or -1 when the system reports a failed read.
    virtual std::int64_t Read(char* buffer, std::size_t size) = 0;
};

// Opens `path` so (the system's own bytes on POSIX, UTF-8 on Windows); null when it is missing,
// not accessible, not a regular file, or held by another program that keeps others from reading or
// holds it for writing. Neither the open nor a read ever waits for a device or a pipe.
std::unique_ptr<SharedReadFile> OpenSharedForReading(const std::string& path);

} // namespace os
