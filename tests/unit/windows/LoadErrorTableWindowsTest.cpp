// The error table load over what only Windows has: its sharing modes, its devices and pipes,
// and paths in UTF-16 reached from the program's UTF-8 path text.
#include "core/ErrorTable.h"
#include "core/Exceptions.h"
#include "os/ExecutablePath.h"
#include "os/windows/Handles.h"
#include "tests/unit/ExpectLoadFailure.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>
#include <winioctl.h>

namespace fs = std::filesystem;
using namespace std::string_view_literals;
using os::Handle;

namespace {

// The bytes are copied one by one from u8string(), because string() leaves the narrow encoding to
// the library and the system. The load takes its path as UTF-8, so a name with U+20AC in it has to
// arrive as exactly those bytes.
std::string Utf8(const fs::path& path) {
    const std::u8string bytes = path.u8string();
    return {bytes.begin(), bytes.end()};
}

// The result holds views, not copies of the text, so use it only while the list lives. A temporary
// list passed straight into EXPECT_EQ lasts until the comparison and its message are done.
std::vector<std::string_view> Lines(const LineList& list) {
    return {list.lines().begin(), list.lines().end()};
}

// OPEN_EXISTING means that this never creates the file. Failure shows only in the returned handle,
// so callers test valid(). Windows checks `access` and `share` both ways against every handle
// already open on the file.
Handle Open(const fs::path& path, DWORD access, DWORD share) {
    return Handle(::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
}

// The name must be the same for both processes: WriterProcess sets the variable just before it
// starts the child, and kRunsAsHolder looks for it there.
constexpr wchar_t kHoldForWriting[] = L"ULVOX_HOLD_FOR_WRITING";

// This program is also the other program of the test below: started with ULVOX_HOLD_FOR_WRITING
// naming a file, it opens the file for writing, says so with one byte on its standard output
// and ends when its standard input closes, before any test runs.
const bool kRunsAsHolder = [] {
    wchar_t path[MAX_PATH * 2];
    // The call returns 0 when the variable is unset, and the size it needs when the buffer is too
    // small: a path of 600 characters gives 601, above the limit of 520. Either way the process
    // goes on as an ordinary test program.
    const DWORD length = ::GetEnvironmentVariableW(kHoldForWriting, path, MAX_PATH * 2);
    if (length == 0 || length >= MAX_PATH * 2)
        return false;
    // Reading and writing are both shared, so what stands in the way of a load is this handle's
    // write access and not a refusal to let others read. The handle stays open until the process
    // ends.
    const HANDLE file = ::CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const char opened = file != INVALID_HANDLE_VALUE ? 1 : 0;
    DWORD done = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), &opened, 1, &done, nullptr);
    // Nothing is ever written to this pipe, so the read blocks until the parent closes its end and
    // then fails. ExitProcess runs while globals are still being initialized, so main is not
    // reached.
    char none;
    ::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), &none, 1, &done, nullptr);
    ::ExitProcess(0);
}();

// Another process that holds `path` open for writing until it is destroyed.
class WriterProcess {
public:
    // Starts this same program as the holder and returns once the child has reported. An early
    // return leaves opened_ false, which the test has to check before it relies on the file being
    // held.
    explicit WriterProcess(const fs::path& path) {
        // Makes all four pipe ends inheritable; the parent's two are taken back after creation. If
        // the child inherited release_, it would itself hold the writing end of its input, its
        // read would never end and the destructor would wait forever.
        SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE childInput = nullptr, childOutput = nullptr;
        if (!::CreatePipe(&childInput, &release_, &inherited, 0) ||
            !::CreatePipe(&ready_, &childOutput, &inherited, 0))
            return;
        ::SetHandleInformation(release_, HANDLE_FLAG_INHERIT, 0);
        ::SetHandleInformation(ready_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        // The three standard handles count only with this flag, and they reach the child only
        // because CreateProcessW is told to let handles be inherited.
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childInput;
        startup.hStdOutput = childOutput;
        startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
        wchar_t self[MAX_PATH * 2];
        ::GetModuleFileNameW(nullptr, self, MAX_PATH * 2);
        ::SetEnvironmentVariableW(kHoldForWriting, path.c_str());
        PROCESS_INFORMATION process{};
        // A null environment gives the child a copy of this process's own, including the variable
        // just set. The variable is removed right afterwards, so that a program started later, as
        // by RunCopy, runs its tests instead of holding a file.
        const bool started = ::CreateProcessW(self, nullptr, nullptr, nullptr, TRUE, 0, nullptr,
                                              nullptr, &startup, &process);
        ::SetEnvironmentVariableW(kHoldForWriting, nullptr);
        ::CloseHandle(childInput);
        ::CloseHandle(childOutput);
        if (!started)
            return;
        ::CloseHandle(process.hThread);
        process_ = process.hProcess;
        char opened = 0;
        DWORD done = 0;
        // Blocks until the child has tried to open the file. The parent's copy of the writing end
        // is closed by now, so a child that dies without a word ends this read with an error
        // instead of hanging it.
        opened_ = ::ReadFile(ready_, &opened, 1, &done, nullptr) && done == 1 && opened == 1;
    }
    // The order matters: closing release_ is what lets the child end, so waiting first would
    // deadlock. After the wait the child's handle is gone, and the file can be loaded as soon as
    // the destructor returns.
    ~WriterProcess() {
        if (release_)
            ::CloseHandle(release_);
        if (ready_)
            ::CloseHandle(ready_);
        if (process_) {
            ::WaitForSingleObject(process_, INFINITE);
            ::CloseHandle(process_);
        }
    }
    // A copy would close the same raw handles a second time.
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    bool opened() const { return opened_; }

private:
    // The writing end of the child's standard input; closing it is the only signal it carries.
    HANDLE release_ = nullptr;
    HANDLE ready_ = nullptr;
    HANDLE process_ = nullptr;
    bool opened_ = false;
};

// Gives each test an empty directory of its own. The process id in its name keeps test programs
// that run at the same time apart.
class LoadErrorTableWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Not ASCII, so that a path passed on in the system's 8-bit code page fails to open.
        dir_ = fs::temp_directory_path() /
               fs::path(u8"ulvox-table-\u00dcber-\u20ac-" +
                        std::u8string(reinterpret_cast<const char8_t*>(
                            std::to_string(::GetCurrentProcessId()).c_str())));
        // Clears what an earlier process with the same id may have left. create_directory returns
        // false for a directory that already exists, so the assertion also proves a fresh start.
        fs::remove_all(dir_);
        ASSERT_TRUE(fs::create_directory(dir_));
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so a file that cannot be deleted does not
        // fail the test.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path Table() const { return dir_ / "Ulvox_Error.dat"; }

    // Replaces any earlier table and returns its path in UTF-8, ready for the load. Binary mode
    // keeps "\n" from becoming "\r\n". The stream is a temporary, closed at the end of its
    // statement, so no writing handle is left to block the load.
    std::string WriteTable(std::string_view bytes) const {
        std::ofstream(Table(), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return Utf8(Table());
    }

    fs::path dir_;
};

TEST_F(LoadErrorTableWindowsTest, LoadsTheLinesOfAFileAtAPathBeyondASCII) {
    // "\r\n", a lone "\n" and a lone "\r" each end one line: after "A\n" the "\r" ends an empty
    // line. The text stops at the NUL, so "x" is not loaded. The sv suffix is needed, as a plain
    // literal would itself be cut at the NUL.
    const std::string path = WriteTable("Motor stall\r\n\r\n  Door & lid \nA\n\rB\0x"sv);
    EXPECT_EQ(Lines(LoadErrorTable(path)),
              (std::vector<std::string_view>{"Motor stall", "", "  Door & lid ", "A", "", "B"}));
    // An empty file is no error and gives no lines, not one empty line.
    EXPECT_TRUE(LoadErrorTable(WriteTable("")).empty());
}

TEST_F(LoadErrorTableWindowsTest, WhatIsNoFileOnADiskFailsToOpen) {
    const std::string path = Utf8(Table());
    {
        SCOPED_TRACE("missing");
        ExpectLoadFailure(path, "EFOpenError", "Cannot open file " + path);
        EXPECT_FALSE(fs::exists(Table())) << "the load created the file";
    }
    {
        SCOPED_TRACE("directory");
        fs::create_directory(Table());
        ExpectLoadFailure(path, "EFOpenError", "Cannot open file " + path);
        fs::remove(Table());
    }
    {
        SCOPED_TRACE("device");
        // Windows opens NUL without complaint, so a load that relied on the open alone would take
        // it for an empty table.
        ExpectLoadFailure("NUL", "EFOpenError", "Cannot open file NUL");
    }
    {
        SCOPED_TRACE("named pipe whose server never writes");
        const std::string pipe =
            "\\\\.\\pipe\\ulvox-table-" + std::to_string(::GetCurrentProcessId());
        // Widening char by char is right only because the pipe's name is pure ASCII.
        const std::wstring widePipe(pipe.begin(), pipe.end());
        // An outbound pipe lets a client open it for reading, and with PIPE_WAIT such a read
        // blocks until the server writes, which this one never does.
        const Handle server(::CreateNamedPipeW(widePipe.c_str(), PIPE_ACCESS_OUTBOUND,
                                               PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0,
                                               nullptr));
        ASSERT_TRUE(server.valid());
        const auto start = std::chrono::steady_clock::now();
        ExpectLoadFailure(pipe, "EFOpenError", "Cannot open file " + pipe);
        // Tells a load that refuses the pipe at once from one that gives up only after waiting.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
    {
        SCOPED_TRACE("bytes that are not UTF-8");
        // The literal is split because "b" and "e" are hex digits and would be taken into the
        // escape. 0xDC opens a two-byte UTF-8 sequence, but "b" cannot continue it. The message
        // must still carry the bytes unchanged.
        const std::string notUtf8 = Utf8(dir_) + "\\\xdc"
                                                 "ber.dat";
        ExpectLoadFailure(notUtf8, "EFOpenError", "Cannot open file " + notUtf8);
    }
}

struct HolderCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    DWORD access;
    DWORD share;
    bool loads;
};

class TableHeldByAnotherHandle : public LoadErrorTableWindowsTest,
                                 public ::testing::WithParamInterface<HolderCase> {};

// Another program's open handle, here one of this process: what it does and what it lets
// others do decide, whichever way round.
TEST_P(TableHeldByAnotherHandle, FailsToOpenWhileItMayWriteOrKeepsOthersFromReading) {
    const std::string path = WriteTable("line\r\n");
    // Held in a variable so that it stays open throughout the load; as a temporary it would be
    // closed before.
    const Handle holder = Open(Table(), GetParam().access, GetParam().share);
    ASSERT_TRUE(holder.valid()) << "error " << ::GetLastError();
    if (GetParam().loads)
        EXPECT_EQ(Lines(LoadErrorTable(path)), std::vector<std::string_view>{"line"});
    else
        ExpectLoadFailure(path, "EFOpenError", "Cannot open file " + path);
}

// Both directions are covered. WriterSharingAll permits everything but has write access, which the
// load does not tolerate; ReaderSharingNothing only reads but lets nobody else in. The last two
// neither write nor shut readers out, so the load succeeds beside them.
INSTANTIATE_TEST_SUITE_P(
    Holders, TableHeldByAnotherHandle,
    ::testing::Values(HolderCase{"WriterSharingAll", GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, false},
                      HolderCase{"ReaderWriterSharingAll", GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, false},
                      HolderCase{"ReaderSharingNothing", GENERIC_READ, 0, false},
                      HolderCase{"ReaderSharingRead", GENERIC_READ, FILE_SHARE_READ, true},
                      HolderCase{"ReaderSharingAll", GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true}),
    [](const ::testing::TestParamInfo<HolderCase>& info) { return std::string(info.param.name); });

TEST_F(LoadErrorTableWindowsTest, AFileThatAnotherProgramHoldsOpenForWritingFailsToOpen) {
    const std::string path = WriteTable("line\r\n");
    {
        // The inner block ends the writer before the last load, which then shows that the failure
        // came from the open handle and not from the file.
        const WriterProcess writer(Table());
        ASSERT_TRUE(writer.opened());
        ExpectLoadFailure(path, "EFOpenError", "Cannot open file " + path);
    }
    EXPECT_EQ(Lines(LoadErrorTable(path)), std::vector<std::string_view>{"line"});
}

TEST_F(LoadErrorTableWindowsTest, EveryLoadClosesTheFileAfterwards) {
    // A handle left open would keep the user from saving the table until the program ends.
    const std::string path = WriteTable("line\r\n");
    EXPECT_EQ(Lines(LoadErrorTable(path)), std::vector<std::string_view>{"line"});
    // With share mode 0 this open fails while any other handle has the file open for reading or
    // writing, so its success proves that the load closed its own.
    EXPECT_TRUE(Open(Table(), GENERIC_WRITE, 0).valid());
}

TEST_F(LoadErrorTableWindowsTest, FilesOf2GiBOrMoreAreOutOfMemoryWithoutReading) {
    // 4 GiB + 3 catches a size cut to 32 bits.
    for (const std::int64_t size : {std::int64_t{1} << 31, (std::int64_t{1} << 32) + 3}) {
        SCOPED_TRACE(size);
        {
            // The block closes this handle before the load. It shares nothing, so left open it
            // would make the load fail with EFOpenError instead of reaching the size.
            // CREATE_ALWAYS empties the file of the round before.
            const Handle file(::CreateFileW(Table().c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_TRUE(file.valid());
            DWORD returned = 0;
            // Sparse where the file system can, so that the test writes no gigabytes.
            ::DeviceIoControl(file.get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned,
                              nullptr);
            LARGE_INTEGER end{};
            end.QuadPart = size;
            // Moving the pointer past the end does not change the size; SetEndOfFile then makes
            // the pointer's position the new end.
            ASSERT_TRUE(::SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN));
            ASSERT_TRUE(::SetEndOfFile(file.get()));
        }
        const auto start = std::chrono::steady_clock::now();
        ExpectLoadFailure(Utf8(Table()), "EOutOfMemory", "Out of memory");
        // Reading gigabytes would take longer than this, so the limit shows that the size alone
        // decided.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    }
}

// Runs this program's copy at `path` with `arguments`; its exit status, or -1 when it did not run.
int RunCopy(const fs::path& path, const std::wstring& arguments) {
    // The path comes first, in quotes, because a program takes the first word of its command line
    // as its own name and the path may contain spaces. CreateProcessW may write to the command
    // line, hence a string of our own and data().
    std::wstring commandLine = L"\"" + path.wstring() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &process))
        return -1;
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

TEST_F(LoadErrorTableWindowsTest, TheExecutablePathIsRightInADirectoryBeyondASCII) {
    wchar_t self[MAX_PATH * 2];
    ASSERT_GT(::GetModuleFileNameW(nullptr, self, MAX_PATH * 2), 0u);
    // The copy keeps the program's file name because ExecutablePathTest, which runs inside it,
    // checks for that name at the end of the path.
    const fs::path copy = dir_ / "LoadErrorTableWindowsTest.exe";
    fs::copy_file(self, copy);
    // The filter leaves out this test's own suite, so the copy does not copy and start itself
    // again. Exit status 0 means that no test failed there.
    EXPECT_EQ(RunCopy(copy, L"--gtest_filter=ExecutablePathTest.*"), 0);
}

TEST(ExecutablePathTest, IsTheFullPathOfThisProgramInUtf8) {
    const std::string path = os::ExecutablePath().path;
    EXPECT_TRUE(path.ends_with("\\LoadErrorTableWindowsTest.exe")) << path;
    // Built from char8_t so that the bytes are read as UTF-8. A wrongly encoded path would then
    // name no existing file, which the last check catches.
    const fs::path asPath(std::u8string(path.begin(), path.end()));
    EXPECT_TRUE(asPath.is_absolute()) << path;
    EXPECT_TRUE(fs::is_regular_file(asPath)) << path;
}

// The table that the program and its failure report name: this program's own directory.
TEST(ExecutablePathTest, GivesTheTableInThisProgramsDirectory) {
    wchar_t self[MAX_PATH * 2];
    ASSERT_GT(::GetModuleFileNameW(nullptr, self, MAX_PATH * 2), 0u);
    const fs::path directory = fs::path(self).parent_path();
    ASSERT_TRUE(fs::is_directory(directory));
    // The expected path comes from GetModuleFileNameW, independently of os::ExecutablePath.
    EXPECT_EQ(ErrorTablePath(os::ExecutablePath().path), Utf8(directory) + "\\Ulvox_Error.dat");
}

} // namespace
