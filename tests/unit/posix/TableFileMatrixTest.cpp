// The error table load over real files of every shape that may lie at the table's path. Each
// gives the lines its bytes are cut into, or fails to open with the usual report; none may
// crash or hang the load.
#include "core/ErrorTable.h"
#include "core/Exceptions.h"
#include "core/TextLines.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr auto kLoadDeadline = std::chrono::seconds(60);

void Write(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RandomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 engine(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(engine());
    return bytes;
}

std::string Repeated(std::string_view unit, std::size_t times) {
    std::string bytes;
    bytes.reserve(unit.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        bytes += unit;
    return bytes;
}

std::vector<std::string_view> LinesOf(const LineList& list) {
    std::vector<std::string_view> lines;
    for (std::size_t i = 0; i < list.size(); ++i)
        lines.push_back(list[i]);
    return lines;
}

// Ends the whole run with the row's name when a load outlasts the deadline: a hang must fail
// the test, not stall it.
class Watchdog {
public:
    explicit Watchdog(std::string what) : what_(std::move(what)), thread_([this] { Watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        woken_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void Watch() {
        std::unique_lock lock(mutex_);
        if (!woken_.wait_for(lock, kLoadDeadline, [this] { return done_; })) {
            std::fprintf(stderr, "the load of \"%s\" hung\n", what_.c_str());
            std::_Exit(1);
        }
    }

    std::string what_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    std::thread thread_;
};

// One shape of what lies at the table's path.
struct Row {
    const char* name;
    // Puts it at `table`, inside the empty directory `dir`, and returns every content that
    // the path can show while it is loaded: the load gives the lines of one of them. None
    // means that it cannot be opened.
    std::function<std::vector<std::string>(const fs::path& dir, const fs::path& table)> make;
    // While the path is loaded, another program keeps replacing the file with each of the
    // contents in turn, and the load is repeated as often.
    int replacements = 0;
};

const std::vector<Row> kRows = {
    {"random bytes",
     [](const fs::path&, const fs::path& table) {
         const std::string bytes = RandomBytes(1 << 20, 20261218);
         Write(table, bytes);
         return std::vector{bytes};
     }},
    {"a 100 MiB single line",
     [](const fs::path&, const fs::path& table) {
         std::string bytes(100 << 20, 'x');
         bytes.front() = '<';
         bytes.back() = '>';
         Write(table, bytes);
         return std::vector{bytes};
     }},
    {"only line ends",
     [](const fs::path&, const fs::path& table) {
         const std::string bytes = Repeated("\r\n\n\r\r", 100000);
         Write(table, bytes);
         return std::vector{bytes};
     }},
    {"only NULs",
     [](const fs::path&, const fs::path& table) {
         const std::string bytes(1 << 20, '\0');
         Write(table, bytes);
         return std::vector{bytes};
     }},
    {"a symlink loop",
     [](const fs::path& dir, const fs::path& table) {
         fs::create_symlink(dir / "other.dat", table);
         fs::create_symlink(table, dir / "other.dat");
         return std::vector<std::string>{};
     }},
    {"a symlink to a directory",
     [](const fs::path& dir, const fs::path& table) {
         fs::create_directory(dir / "sub");
         fs::create_directory_symlink(dir / "sub", table);
         return std::vector<std::string>{};
     }},
    {"a symlink to nothing",
     [](const fs::path& dir, const fs::path& table) {
         fs::create_symlink(dir / "missing.dat", table);
         return std::vector<std::string>{};
     }},
    {"a symlink to an endless device",
     [](const fs::path&, const fs::path& table) {
         fs::create_symlink("/dev/zero", table);
         return std::vector<std::string>{};
     }},
    {"a file replaced while it is loaded",
     [](const fs::path&, const fs::path& table) {
         std::vector<std::string> versions = {Repeated("first version\r\n", 32),
                                              Repeated("second\n", 5000), RandomBytes(300000, 7),
                                              ""};
         Write(table, versions.front());
         return versions;
     },
     300},
};

// Replaces the file at `table` by each version in turn, each time with a complete file of its
// own renamed over the path, as an editor saves, until destroyed.
class Replacer {
public:
    Replacer(const fs::path& table, const std::vector<std::string>& versions)
        : thread_([this, table, &versions] {
              const fs::path next = table.parent_path() / "next.dat";
              for (std::size_t i = 1; !stop_; ++i) {
                  Write(next, versions[i % versions.size()]);
                  fs::rename(next, table);
                  ++done_;
              }
          }) {}
    ~Replacer() {
        stop_ = true;
        thread_.join();
    }
    Replacer(const Replacer&) = delete;
    Replacer& operator=(const Replacer&) = delete;

    int done() const { return done_; }

private:
    std::atomic<bool> stop_ = false;
    std::atomic<int> done_ = 0;
    std::thread thread_;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class TableFileMatrixTest : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ulvox-matrix-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path dir_;
};

TEST_P(TableFileMatrixTest, GivesTheLinesOfWhatItReadsOrFailsToOpen) {
    const Row& row = GetParam();
    const fs::path table = dir_ / "Ulvox_Error.dat";
    const std::vector<std::string> contents = row.make(dir_, table);
    std::vector<std::vector<std::string_view>> possible;
    for (const std::string& bytes : contents)
        possible.push_back(SplitTextLines(bytes));

    const auto loadOnce = [&] {
        Watchdog watchdog(row.name);
        try {
            const LineList lines = LoadErrorTable(table.string());
            ASSERT_FALSE(possible.empty()) << "it loaded " << lines.size() << " lines";
            const std::vector<std::string_view> loaded = LinesOf(lines);
            // Compared by hand: a failure must not print 100 MiB.
            const bool known =
                std::find(possible.begin(), possible.end(), loaded) != possible.end();
            EXPECT_TRUE(known) << "lines neither of the file's contents gave: " << loaded.size()
                               << " lines";
        } catch (const Exception& failure) {
            EXPECT_TRUE(possible.empty()) << failure.ClassName() << ": " << failure.Message();
            EXPECT_EQ(failure.ClassName(), "EFOpenError");
            EXPECT_EQ(failure.Message(), "Cannot open file " + table.string());
        }
    };

    if (row.replacements == 0)
        return loadOnce();
    Replacer replacer(table, contents);
    for (int i = 0; i < row.replacements && !HasFailure(); ++i)
        loadOnce();
    EXPECT_GT(replacer.done(), 0) << "the file was never replaced during the loads";
}

INSTANTIATE_TEST_SUITE_P(Files, TableFileMatrixTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

} // namespace
