#include "core/ErrorTable.h"

#include "core/Exceptions.h"
#include "core/TextLines.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kFileName = "Ulvox_Error.dat";
// The size is a signed 32-bit count; larger files are beyond what the table supports.
constexpr std::int64_t kMaxSize = INT32_MAX;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

// A shared lock on the whole file, held by the open file description until it is closed: a
// program holding a write lock makes this fail, other readers never do.
bool LockForReading(int fd) {
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    int result;
    do {
        result = ::fcntl(fd, F_OFD_SETLK, &lock);
    } while (result == -1 && errno == EINTR);
    return result == 0;
}

// A shared flock on the file as well: flock locks and fcntl locks do not see each other, so a
// writer holding flock(LOCK_EX) passes the lock above. Released when the file is closed.
bool FlockForReading(int fd) {
    int result;
    do {
        result = ::flock(fd, LOCK_SH | LOCK_NB);
    } while (result == -1 && errno == EINTR);
    return result == 0;
}

// Fills buffer[0, size) from the start of the file; returns the bytes read, fewer at an early
// end of file. Returns -1 when the system reports a failed read.
std::int64_t ReadWhole(int fd, char* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

LineList Load(const std::string& path) {
    // Non-blocking, so that a FIFO or device can never hold up the open or the read.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.valid())
        throw EFOpenError("Cannot open file " + path);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw EFOpenError("Cannot open file " + path);
    if (!LockForReading(file.get()) || !FlockForReading(file.get()))
        throw EFOpenError("Cannot open file " + path);

    if (status.st_size > kMaxSize)
        throw OutOfMemory();
    const auto size = static_cast<std::size_t>(status.st_size);
    // Not value-initialised: the read overwrites it, and a large table need not be touched twice.
    auto bytes = std::make_unique_for_overwrite<char[]>(size);
    const std::int64_t read = ReadWhole(file.get(), bytes.get(), size);
    if (read < 0)
        throw EReadError("Cannot read file " + path);
    return LineList(std::move(bytes), static_cast<std::size_t>(read));
}

} // namespace

std::string ErrorTablePath(std::string_view executablePath) {
    const std::size_t lastSlash = executablePath.rfind('/');
    std::string path(lastSlash == std::string_view::npos ? std::string_view()
                                                         : executablePath.substr(0, lastSlash + 1));
    if (path.empty() || path.back() != '/')
        path += '/';
    path += kFileName;
    return path;
}

LineList::LineList(std::unique_ptr<char[]> bytes, std::size_t size)
    : bytes_(std::move(bytes)), size_(size) {
    if (size > UINT32_MAX)
        throw std::length_error("a line list holds less than 4 GiB");
    const std::string_view text(bytes_.get(), size_);
    ends_.reserve(size_ / kShortLine);
    ForEachTextLine(text, [this](std::size_t, std::size_t end) {
        ends_.push_back(static_cast<std::uint32_t>(end));
    });
}

std::string_view LineList::operator[](std::size_t i) const {
    std::size_t begin = 0;
    if (i > 0) {
        // Only a CR, an LF or a CR LF ends a line that another line follows.
        begin = ends_[i - 1] + 1;
        if (bytes_[begin - 1] == '\r' && begin < size_ && bytes_[begin] == '\n')
            ++begin;
    }
    return {bytes_.get() + begin, ends_[i] - begin};
}

LineList LoadErrorTable(const std::string& path) {
    try {
        return Load(path);
    } catch (const std::bad_alloc&) {
        throw OutOfMemory();
    }
}
