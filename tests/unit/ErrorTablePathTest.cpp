#include "core/ErrorTable.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct PathCase {
    const char* name;
    const char* executable;
    const char* table;
};

class ErrorTablePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ErrorTablePathTest, IsBesideTheExecutable) {
    EXPECT_EQ(ErrorTablePath(GetParam().executable), GetParam().table);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorTablePathTest,
    ::testing::Values(
        PathCase{"Nested", "/opt/ulvox/bin/ulvox", "/opt/ulvox/bin/Ulvox_Error.dat"},
        PathCase{"RootDirectory", "/ulvox", "/Ulvox_Error.dat"},
        PathCase{"BareName", "ulvox", "/Ulvox_Error.dat"},
        PathCase{"Empty", "", "/Ulvox_Error.dat"},
        PathCase{"Relative", "build/ulvox", "build/Ulvox_Error.dat"},
        PathCase{"EndsWithSlash", "/opt/ulvox/", "/opt/ulvox/Ulvox_Error.dat"},
        PathCase{"ColonIsNoDelimiter", "/opt/a:b/c:ulvox", "/opt/a:b/Ulvox_Error.dat"},
        PathCase{"ColonInBareName", "c:ulvox", "/Ulvox_Error.dat"},
        PathCase{"BackslashIsNoDelimiter", "/opt/a\\b", "/opt/Ulvox_Error.dat"},
        PathCase{"Spaces", "/home/a user/my tools/ulvox", "/home/a user/my tools/Ulvox_Error.dat"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

} // namespace
