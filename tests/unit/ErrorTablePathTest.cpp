/*
 * Checks how the path of the error table is derived from the path of the executable: what follows
 * the last delimiter is replaced by the table's file name. The rule passed in decides what
 * delimits, "/" for POSIX, "\" and ":" for Windows, so both rules are tested on either platform.
 * The last test, chosen by the preprocessor, checks which rule applies when the caller passes
 * none.
 */
#include "core/ErrorTable.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The pointers refer to string literals, so copies of a row stay valid for the whole run.
struct PathCase {
    const char* name;
    PathRule rule;
    const char* executable;
    const char* table;
};

class ErrorTablePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ErrorTablePathTest, IsBesideTheExecutable) {
    EXPECT_EQ(ErrorTablePath(GetParam().executable, GetParam().rule), GetParam().table);
}

constexpr PathRule kPosix = kPosixPathRule;
constexpr PathRule kWindows = kWindowsPathRule;

// A separator is added when the kept part does not end in one. "C:x.exe" keeps "C:" and gets a
// backslash, "C:\x.exe" keeps "C:\" as it is, and a bare or empty name leaves just the separator
// before the file name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorTablePathTest,
    ::testing::Values(
        PathCase{"Nested", kPosix, "/opt/ulvox/bin/ulvox", "/opt/ulvox/bin/Ulvox_Error.dat"},
        PathCase{"RootDirectory", kPosix, "/ulvox", "/Ulvox_Error.dat"},
        PathCase{"BareName", kPosix, "ulvox", "/Ulvox_Error.dat"},
        PathCase{"Empty", kPosix, "", "/Ulvox_Error.dat"},
        PathCase{"Relative", kPosix, "build/ulvox", "build/Ulvox_Error.dat"},
        PathCase{"EndsWithSlash", kPosix, "/opt/ulvox/", "/opt/ulvox/Ulvox_Error.dat"},
        PathCase{"ColonIsNoDelimiter", kPosix, "/opt/a:b/c:ulvox", "/opt/a:b/Ulvox_Error.dat"},
        PathCase{"ColonInBareName", kPosix, "c:ulvox", "/Ulvox_Error.dat"},
        PathCase{"BackslashIsNoDelimiter", kPosix, "/opt/a\\b", "/opt/Ulvox_Error.dat"},
        PathCase{"Spaces", kPosix, "/home/a user/my tools/ulvox",
                 "/home/a user/my tools/Ulvox_Error.dat"},

        PathCase{"WindowsNested", kWindows, "C:\\Tools\\Ulvox\\x.exe",
                 "C:\\Tools\\Ulvox\\Ulvox_Error.dat"},
        PathCase{"WindowsDriveRoot", kWindows, "C:\\x.exe", "C:\\Ulvox_Error.dat"},
        PathCase{"WindowsDriveAlone", kWindows, "C:", "C:\\Ulvox_Error.dat"},
        PathCase{"WindowsDriveRelative", kWindows, "C:x.exe", "C:\\Ulvox_Error.dat"},
        PathCase{"WindowsUnc", kWindows, "\\\\server\\share\\x.exe",
                 "\\\\server\\share\\Ulvox_Error.dat"},
        PathCase{"WindowsBareName", kWindows, "x.exe", "\\Ulvox_Error.dat"},
        PathCase{"WindowsEmpty", kWindows, "", "\\Ulvox_Error.dat"},
        PathCase{"WindowsEndsWithBackslash", kWindows, "D:\\Tools\\", "D:\\Tools\\Ulvox_Error.dat"},
        // The last of "\" and ":" counts, whichever it is.
        PathCase{"WindowsColonAfterBackslash", kWindows, "C:\\a\\b:x.exe",
                 "C:\\a\\b:\\Ulvox_Error.dat"},
        PathCase{"WindowsExtendedPrefix", kWindows, "\\\\?\\C:\\Tools\\x.exe",
                 "\\\\?\\C:\\Tools\\Ulvox_Error.dat"},
        // The system reports "\" only; a "/" belongs to the name.
        PathCase{"WindowsSlashIsNoDelimiter", kWindows, "C:/Tools/x.exe", "C:\\Ulvox_Error.dat"},
        PathCase{"WindowsSlashOnly", kWindows, "/opt/x.exe", "\\Ulvox_Error.dat"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

#ifdef _WIN32
// Under the POSIX rule this path has no delimiter and the result would start with "/", so the test
// tells the rules apart.
TEST(ErrorTablePathSystemRuleTest, IsWindowsRule) {
    EXPECT_EQ(ErrorTablePath("C:\\x.exe"), "C:\\Ulvox_Error.dat");
}
#else
// The Windows rule would cut after the ":" instead of the last "/", so this path gives a different
// result under each rule.
TEST(ErrorTablePathSystemRuleTest, IsPosixRule) {
    EXPECT_EQ(ErrorTablePath("/a\\b:c/x"), "/a\\b:c/Ulvox_Error.dat");
}
#endif

} // namespace
