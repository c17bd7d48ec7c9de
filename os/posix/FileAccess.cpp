#include "os/FileAccess.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

namespace {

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

class PosixSharedReadFile : public SharedReadFile {
public:
    explicit PosixSharedReadFile(int fd) : file_(fd) {}

    // Whether the file is open as a regular file, locked for reading both ways. The size is
    // taken under the locks: a writer that holds its lock while it rewrites the file has either
    // finished or not begun.
    bool Opened() {
        if (!file_.valid() || !LockForReading(file_.get()) || !FlockForReading(file_.get()))
            return false;
        struct stat status {};
        if (::fstat(file_.get(), &status) != 0 || !S_ISREG(status.st_mode))
            return false;
        size_ = status.st_size;
        return true;
    }

    std::int64_t Size() const override { return size_; }

    std::int64_t Read(char* buffer, std::size_t size) override {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::read(file_.get(), buffer + done, size - done);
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

private:
    FileDescriptor file_;
    std::int64_t size_ = 0;
};

} // namespace

std::unique_ptr<SharedReadFile> OpenSharedForReading(const std::string& path) {
    // Non-blocking, so that a FIFO or device can never hold up the open or the read.
    auto file = std::make_unique<PosixSharedReadFile>(
        ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file->Opened())
        return nullptr;
    return file;
}

} // namespace os
