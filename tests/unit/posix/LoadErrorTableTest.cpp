/*
 * Runs LoadErrorTable on real files and checks the lines it gives, or the exception class and
 * message it fails with. The fixture gives each test a temporary directory of its own and compares
 * the count of open descriptors before and after. Locks are held by forked processes, since a
 * process lock never conflicts with its own process; the objects that stand for these processes
 * end and reap them when destroyed. The test of scarce memory also forks, so that its limit binds
 * the child alone.
 */
#include "core/ErrorTable.h"
#include "core/Exceptions.h"
#include "tests/unit/ExpectLoadFailure.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::string_view_literals;

namespace {

std::size_t OpenDescriptorCount() {
    // The iterator's own descriptor is counted as well, but equally in each call, so it cancels
    // out when two counts are compared.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

class LoadErrorTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ulvox-table-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so dir_ can take the pattern only
        // after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        descriptorsBefore_ = OpenDescriptorCount();
    }
    void TearDown() override {
        // Every path of the load closes what it opened.
        EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore_);
        std::error_code ignored;
        // Gives back the permissions a test may have taken away. The error_code overloads keep a
        // missing file from throwing here.
        fs::permissions(dir_ / "Ulvox_Error.dat", fs::perms::owner_all, ignored);
        fs::remove_all(dir_, ignored);
    }

    std::string TablePath() const { return (dir_ / "Ulvox_Error.dat").string(); }

    std::string WriteTable(std::string_view bytes) const {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a caller loads it.
        std::ofstream(TablePath(), std::ios::binary).write(bytes.data(), bytes.size());
        return TablePath();
    }

    std::string SparseTable(std::int64_t size) const {
        const int fd = ::open(TablePath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        EXPECT_GE(fd, 0);
        // Growing the file this way writes no data, so even a size of 4 GiB takes hardly any disk
        // space or time.
        EXPECT_EQ(::ftruncate(fd, size), 0);
        ::close(fd);
        return TablePath();
    }

    fs::path dir_;
    std::size_t descriptorsBefore_ = 0;
};

std::vector<std::string_view> Lines(const LineList& list) {
    // The views point into bytes that the list holds, so the list must outlive the result.
    return {list.lines().begin(), list.lines().end()};
}

// The three kinds of advisory lock that another program can hold on the whole file.
enum class LockKind { Process, OpenFileDescription, Flock };

const char* LockName(LockKind kind) {
    switch (kind) {
    case LockKind::Process:
        return "process lock (F_SETLK)";
    case LockKind::OpenFileDescription:
        return "open file description lock (F_OFD_SETLK)";
    case LockKind::Flock:
        return "flock";
    }
    return "?";
}

bool TakeLock(int fd, LockKind kind, bool write) {
    // LOCK_NB, like the F_SETLK commands below, makes a taken lock fail at once instead of
    // waiting.
    if (kind == LockKind::Flock)
        return ::flock(fd, (write ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
    // The zeroed fields matter: l_start 0 with l_len 0 covers the file to its end however it
    // grows, and the open file description commands require l_pid to be 0.
    struct flock lock {};
    lock.l_type = write ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, kind == LockKind::Process ? F_SETLK : F_OFD_SETLK, &lock) == 0;
}

constexpr LockKind kLockKinds[] = {LockKind::Process, LockKind::OpenFileDescription,
                                   LockKind::Flock};

// Another process that holds a lock on the whole file until it is destroyed.
class LockHolder {
public:
    // Returns only after the child has reported its attempt, so locked() is settled before the
    // caller starts a load.
    LockHolder(const std::string& path, LockKind kind, bool write) {
        int ready[2], release[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe");
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            // The child opens and locks the file itself, because a process lock is not inherited
            // through fork. A write lock by fcntl needs a descriptor open for writing, hence
            // O_RDWR.
            const int fd = ::open(path.c_str(), write ? O_RDWR : O_RDONLY);
            const char locked = fd >= 0 && TakeLock(fd, kind, write) ? 1 : 0;
            (void)!::write(ready[1], &locked, 1);
            char none;
            (void)!::read(release[0], &none, 1); // returns when the parent closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char locked = 0;
        // A child that dies before reporting gives end of file here, which counts as not locked.
        // That works only because the parent has closed its own copy of the write end.
        locked_ = ::read(ready[0], &locked, 1) == 1 && locked == 1;
        ::close(ready[0]);
    }
    // Closing the pipe ends the child's read, and its exit drops the lock. Waiting first would
    // never return; not waiting could leave the lock in place for the next load.
    ~LockHolder() {
        ::close(release_);
        ::waitpid(child_, nullptr, 0);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool locked() const { return locked_; }

private:
    pid_t child_ = -1;
    int release_ = -1;
    bool locked_ = false;
};

TEST_F(LoadErrorTableTest, LoadsTheLinesOfARegularFile) {
    // The LF and CR after "A" end two lines, which gives the empty one before "B". The NUL ends
    // the text, so the x after it belongs to no line.
    LineList loaded = LoadErrorTable(WriteTable("Motor stall\r\n\r\n  Door & lid \nA\n\rB\0x"sv));
    // Short lines sit in a small-string buffer if the bytes are held badly; a move then
    // leaves the views dangling.
    const LineList moved = std::move(loaded);
    EXPECT_EQ(Lines(moved),
              (std::vector<std::string_view>{"Motor stall", "", "  Door & lid ", "A", "", "B"}));
    ASSERT_EQ(moved.size(), 6u);
    EXPECT_FALSE(moved.empty());
    EXPECT_EQ(moved[2], "  Door & lid ");
}

TEST_F(LoadErrorTableTest, AnEmptyFileGivesNoLines) {
    const LineList lines = LoadErrorTable(WriteTable(""));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(lines.size(), 0u);
}

TEST_F(LoadErrorTableTest, WhatCannotBeOpenedAsARegularFileFailsToOpen) {
    const std::string path = TablePath();
    {
        SCOPED_TRACE("missing");
        ExpectLoadFailure(path, "EFOpenError", "Cannot open file " + path);
        EXPECT_FALSE(fs::exists(path)) << "the load created the file";
    }
    {
        SCOPED_TRACE("directory");
        // On Linux a directory can be opened for reading, so a successful open alone does not show
        // that the path is a regular file.
        fs::create_directory(path);
        ExpectLoadFailure(path, "EFOpenError", "Cannot open file " + path);
        // The path must be free again, or mkfifo below would fail because it exists.
        fs::remove(path);
    }
    {
        SCOPED_TRACE("FIFO without a writer");
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        ::alarm(10); // a blocking open would otherwise hang the test for good
        const auto start = std::chrono::steady_clock::now();
        ExpectLoadFailure(path, "EFOpenError", "Cannot open file " + path);
        ::alarm(0);
        // The alarm only stops a hang; this bound also catches a load that waits a while for a
        // writer before it gives up.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
}

TEST_F(LoadErrorTableTest, AccessDeniedFailsToOpen) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads files whatever their permissions";
    const std::string path = WriteTable("line\r\n");
    fs::permissions(path, fs::perms::none);
    ExpectLoadFailure(path, "EFOpenError", "Cannot open file " + path);
}

TEST_F(LoadErrorTableTest, AWriteLockOfAnotherProgramFailsTheOpen) {
    const std::string path = WriteTable("line\r\n");
    for (const LockKind kind : kLockKinds) {
        SCOPED_TRACE(LockName(kind));
        // Destroyed at the end of each round, so the file carries one kind of lock at a time.
        const LockHolder writer(path, kind, true);
        ASSERT_TRUE(writer.locked());
        ExpectLoadFailure(path, "EFOpenError", "Cannot open file " + path);
    }
}

TEST_F(LoadErrorTableTest, AReadLockOfAnotherProgramDoesNotHinder) {
    const std::string path = WriteTable("line\r\n");
    for (const LockKind kind : kLockKinds) {
        SCOPED_TRACE(LockName(kind));
        const LockHolder reader(path, kind, false);
        ASSERT_TRUE(reader.locked());
        // The temporary list lives until the whole comparison is done, so the views into it are
        // still valid.
        EXPECT_EQ(Lines(LoadErrorTable(path)), std::vector<std::string_view>{"line"});
    }
}

// Another process that rewrites the whole file over and over until it is destroyed, each time
// under a write lock: it waits for the lock, truncates the file, writes the other of two tables,
// and only then lets go.
class LockingRewriter {
public:
    LockingRewriter(const std::string& path, LockKind kind, std::string_view first,
                    std::string_view second) {
        child_ = ::fork();
        if (child_ != 0)
            return;
        const int fd = ::open(path.c_str(), O_RDWR);
        // The child never leaves this constructor: it loops until it is killed, or exits once a
        // step fails. Round 0 writes the second table, since the file is expected to hold the
        // first.
        for (std::size_t i = 0; fd >= 0; ++i) {
            const std::string_view table = i % 2 == 0 ? second : first;
            if (!Lock(fd, kind, true) || ::ftruncate(fd, 0) != 0 ||
                ::pwrite(fd, table.data(), table.size(), 0) != static_cast<ssize_t>(table.size()) ||
                !Lock(fd, kind, false))
                break;
        }
        ::_exit(1);
    }
    ~LockingRewriter() {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
    LockingRewriter(const LockingRewriter&) = delete;
    LockingRewriter& operator=(const LockingRewriter&) = delete;

    // With WNOHANG, waitpid gives 0 while the child still runs. A child that has ended is reaped
    // by this call and gives its id or an error instead, so the answer is false.
    bool running() const { return child_ > 0 && ::waitpid(child_, nullptr, WNOHANG) == 0; }

private:
    // Waits for the write lock, or lets go of it.
    static bool Lock(int fd, LockKind kind, bool take) {
        if (kind == LockKind::Flock)
            return ::flock(fd, take ? LOCK_EX : LOCK_UN) == 0;
        // The waiting commands are used here, unlike in TakeLock, so a lock held elsewhere delays
        // the rewriter instead of ending its loop.
        struct flock lock {};
        lock.l_type = take ? F_WRLCK : F_UNLCK;
        lock.l_whence = SEEK_SET;
        return ::fcntl(fd, kind == LockKind::Process ? F_SETLKW : F_OFD_SETLKW, &lock) == 0;
    }

    pid_t child_ = -1;
};

// Lines "`name` 1" to "`name` 32", and the table of them.
std::vector<std::string_view> NumberedLines(std::string_view name, std::string& table) {
    // The table must come in empty, because the loop below cuts all of it into lines. The views
    // point into it, so it must not change afterwards. For "Stall 1" the line and its CR LF take 9
    // bytes, and the next line begins at offset 9.
    for (int i = 1; i <= 32; ++i)
        table += std::string(name) + " " + std::to_string(i) + "\r\n";
    std::vector<std::string_view> lines;
    for (std::size_t begin = 0; begin < table.size(); begin = table.find('\n', begin) + 1)
        lines.push_back(std::string_view(table).substr(begin, table.find('\r', begin) - begin));
    return lines;
}

TEST_F(LoadErrorTableTest, AFileRewrittenUnderALockIsReadWholeOrReportedLocked) {
    // The tables differ in length: a size taken before the lock cuts the longer one short.
    std::string shortTable, longTable;
    const std::vector<std::string_view> shortLines = NumberedLines("Stall", shortTable);
    const std::vector<std::string_view> longLines =
        NumberedLines("Door open while the drum turns, condition", longTable);
    for (const LockKind kind : kLockKinds) {
        SCOPED_TRACE(LockName(kind));
        // Whole again: the last rewriter may have been stopped between its two steps.
        const std::string path = WriteTable(shortTable);
        const LockingRewriter writer(path, kind, shortTable, longTable);
        int whole = 0, locked = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
        while (std::chrono::steady_clock::now() < end) {
            try {
                const LineList lines = LoadErrorTable(path);
                const std::vector<std::string_view> read = Lines(lines);
                // An empty, shortened or mixed table equals neither list, so any load that saw a
                // rewrite halfway fails here.
                ASSERT_TRUE(read == shortLines || read == longLines)
                    << "a table of " << read.size() << " lines, the last \""
                    << (read.empty() ? std::string_view() : read.back()) << "\"";
                ++whole;
            } catch (const Exception& failure) {
                // Meeting the lock is a fair outcome and is only counted; a failure of another
                // class ends the test.
                ASSERT_EQ(failure.ClassName(), "EFOpenError") << failure.Message();
                ++locked;
            }
        }
        // A rewriter that had stopped early would leave the loads nothing to race with, and the
        // loop would pass without proving anything.
        EXPECT_TRUE(writer.running()) << "the rewriter stopped";
        EXPECT_GT(whole, 0) << locked << " loads found the lock, none read a table";
    }
}

TEST_F(LoadErrorTableTest, FilesOf2GiBOrMoreAreOutOfMemoryWithoutReading) {
    // Sparse files: reading one would give NUL bytes, i.e. no lines and no failure. 4 GiB + 3
    // catches a size cut to 32 bits.
    for (const std::int64_t size : {std::int64_t{1} << 31, (std::int64_t{1} << 32) + 3}) {
        // The first size is 2147483648, one more than a signed 32-bit integer holds. The second,
        // cut to 32 bits, would look like a file of 3 bytes.
        SCOPED_TRACE(size);
        const auto start = std::chrono::steady_clock::now();
        ExpectLoadFailure(SparseTable(size), "EOutOfMemory", "Out of memory");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    }
}

TEST_F(LoadErrorTableTest, RunningOutOfMemoryIsOutOfMemory) {
    // 200 MiB is below the 2 GiB of the test above, yet more than the 64 MiB of room the child
    // gets, so it is the allocation that has to fail.
    constexpr std::int64_t kTableSize = 200 << 20;
    const std::string path = SparseTable(kTableSize);

    enum Outcome { kOutOfMemory = 0, kLoaded = 2, kOtherFailure = 3, kNoLimit = 4 };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit, so it never runs the fixture's TearDown, which would
    // delete the directory under the parent.
    if (child == 0) {
        long pages = 0;
        // The first number in statm is the size of the address space in pages, which is what
        // RLIMIT_AS limits. With pages of 4096 bytes, 10000 of them make 40960000 bytes in use,
        // and the limit lies 67108864 above that.
        std::ifstream("/proc/self/statm") >> pages;
        const auto inUse = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE);
        const rlimit limit{inUse + (64 << 20), inUse + (64 << 20)};
        if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(kNoLimit);
        // An allocation failure that escapes as anything but an Exception lands in the last
        // handler and counts as another failure.
        try {
            LoadErrorTable(path);
            ::_exit(kLoaded);
        } catch (const Exception& e) {
            const bool ok = e.ClassName() == "EOutOfMemory" && e.Message() == "Out of memory";
            ::_exit(ok ? kOutOfMemory : kOtherFailure);
        } catch (...) {
            ::_exit(kOtherFailure);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), kOutOfMemory)
        << "2: loaded, 3: another failure or message, 4: the limit could not be set";
}

} // namespace
