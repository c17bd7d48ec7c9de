// The error table load over what only Windows has: its sharing modes, its devices and pipes,
// and paths in UTF-16 reached from the program's UTF-8 path text.
#include "core/ErrorTable.h"
#include "core/Exceptions.h"
#include "os/ExecutablePath.h"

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

namespace {

std::string Utf8(const fs::path& path) {
    const std::u8string bytes = path.u8string();
    return {bytes.begin(), bytes.end()};
}

std::vector<std::string_view> Lines(const LineList& list) {
    return {list.lines().begin(), list.lines().end()};
}

void ExpectLoadFailure(const std::string& path, std::string_view kind, const std::string& message) {
    try {
        LoadErrorTable(path);
        ADD_FAILURE() << "the load of " << path << " did not fail";
    } catch (const Exception& e) {
        EXPECT_EQ(e.ClassName(), kind);
        EXPECT_EQ(e.Message(), message);
    }
}

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (valid())
            ::CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }

private:
    HANDLE handle_;
};

Handle Open(const fs::path& path, DWORD access, DWORD share) {
    return Handle(::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
}

class LoadErrorTableWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Not ASCII, so that a path passed on in the system's 8-bit code page fails to open.
        dir_ = fs::temp_directory_path() /
               fs::path(u8"ulvox-table-\u00dcber-\u20ac-" +
                        std::u8string(reinterpret_cast<const char8_t*>(
                            std::to_string(::GetCurrentProcessId()).c_str())));
        fs::remove_all(dir_);
        ASSERT_TRUE(fs::create_directory(dir_));
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path Table() const { return dir_ / "Ulvox_Error.dat"; }

    std::string WriteTable(std::string_view bytes) const {
        std::ofstream(Table(), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return Utf8(Table());
    }

    fs::path dir_;
};

TEST_F(LoadErrorTableWindowsTest, LoadsTheLinesOfAFileAtAPathBeyondASCII) {
    const std::string path = WriteTable("Motor stall\r\n\r\n  Door & lid \nA\n\rB\0x"sv);
    EXPECT_EQ(Lines(LoadErrorTable(path)),
              (std::vector<std::string_view>{"Motor stall", "", "  Door & lid ", "A", "", "B"}));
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
        ExpectLoadFailure("NUL", "EFOpenError", "Cannot open file NUL");
    }
    {
        SCOPED_TRACE("named pipe whose server never writes");
        const std::string pipe =
            "\\\\.\\pipe\\ulvox-table-" + std::to_string(::GetCurrentProcessId());
        const std::wstring widePipe(pipe.begin(), pipe.end());
        const Handle server(::CreateNamedPipeW(widePipe.c_str(), PIPE_ACCESS_OUTBOUND,
                                               PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0,
                                               nullptr));
        ASSERT_TRUE(server.valid());
        const auto start = std::chrono::steady_clock::now();
        ExpectLoadFailure(pipe, "EFOpenError", "Cannot open file " + pipe);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
    {
        SCOPED_TRACE("bytes that are not UTF-8");
        const std::string notUtf8 = Utf8(dir_) + "\\\xdc"
                                                 "ber.dat";
        ExpectLoadFailure(notUtf8, "EFOpenError", "Cannot open file " + notUtf8);
    }
}

struct HolderCase {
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
    const Handle holder = Open(Table(), GetParam().access, GetParam().share);
    ASSERT_TRUE(holder.valid()) << "error " << ::GetLastError();
    if (GetParam().loads)
        EXPECT_EQ(Lines(LoadErrorTable(path)), std::vector<std::string_view>{"line"});
    else
        ExpectLoadFailure(path, "EFOpenError", "Cannot open file " + path);
}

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

TEST_F(LoadErrorTableWindowsTest, KeepsOthersFromWritingWhileLoadingButNotFromReading) {
    // The load's own handle is closed when it returns: afterwards a writer opens again.
    const std::string path = WriteTable("line\r\n");
    const Handle reader = Open(Table(), GENERIC_READ, FILE_SHARE_READ);
    ASSERT_TRUE(reader.valid());
    EXPECT_EQ(Lines(LoadErrorTable(path)), std::vector<std::string_view>{"line"});
    EXPECT_FALSE(Open(Table(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE).valid());
    EXPECT_TRUE(Open(Table(), GENERIC_READ, FILE_SHARE_READ).valid());
}

TEST_F(LoadErrorTableWindowsTest, FilesOf2GiBOrMoreAreOutOfMemoryWithoutReading) {
    // 4 GiB + 3 catches a size cut to 32 bits.
    for (const std::int64_t size : {std::int64_t{1} << 31, (std::int64_t{1} << 32) + 3}) {
        SCOPED_TRACE(size);
        {
            const Handle file(::CreateFileW(Table().c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_TRUE(file.valid());
            DWORD returned = 0;
            // Sparse where the file system can, so that the test writes no gigabytes.
            ::DeviceIoControl(file.get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned,
                              nullptr);
            LARGE_INTEGER end{};
            end.QuadPart = size;
            ASSERT_TRUE(::SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN));
            ASSERT_TRUE(::SetEndOfFile(file.get()));
        }
        const auto start = std::chrono::steady_clock::now();
        ExpectLoadFailure(Utf8(Table()), "EOutOfMemory", "Out of memory");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    }
}

TEST(ExecutablePathTest, IsTheFullPathOfThisProgramInUtf8) {
    const std::string path = os::ExecutablePath();
    EXPECT_TRUE(path.ends_with("\\LoadErrorTableWindowsTest.exe")) << path;
    const fs::path asPath(std::u8string(path.begin(), path.end()));
    EXPECT_TRUE(asPath.is_absolute()) << path;
    EXPECT_TRUE(fs::is_regular_file(asPath)) << path;
}

} // namespace
