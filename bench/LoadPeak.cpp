// The peak memory of LoadErrorTable on a large table, above the process's own baseline, as the
// system accounts for it. A table of lines of 8 to 60 bytes with mixed line ends is written to
// a scratch directory; then, RUNS times, this program starts itself afresh as a child that
// reads its high-water mark of resident memory (VmHWM, kept by the kernel for its address
// space), loads the table, reads the mark again and exits. The peak is the rise of the mark.
//
// The child's ru_maxrss would not do: a child that is spawned (vfork, then exec) is charged
// the high-water mark of the parent's address space up to its exec, and the parent held the
// whole table while writing it.
//
//   ulvox_load_peak [--size-mib=N] [--runs=N]
//
// Prints one line a run, then
//   summary load runs=<n> median=<peak above baseline, KiB> unit=KiB file_kib=<size>
#include "MixedText.h"
#include "core/ErrorTable.h"
#include "core/TextLines.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

long HighWaterKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// The child: `fd` receives the marks before and after the load and the number of lines.
int Child(const std::string& path, int fd) {
    const long before = HighWaterKiB();
    const LineList lines = LoadErrorTable(path);
    const long report[] = {before, HighWaterKiB(), static_cast<long>(lines.size())};
    return ::write(fd, report, sizeof report) == sizeof report ? 0 : 1;
}

struct ScratchDirectory {
    ScratchDirectory() {
        std::string pattern = (fs::temp_directory_path() / "ulvox-load-peak-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        if (!path.empty())
            fs::remove_all(path, ignored);
    }
    fs::path path;
};

bool TakeOption(std::string_view arg, std::string_view name, long& value) {
    if (!arg.starts_with(name))
        return false;
    value = std::strtol(arg.data() + name.size(), nullptr, 10);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--child")
        return Child(argv[2], std::atoi(argv[3]));

    long sizeMiB = 256, runs = 10;
    for (int i = 1; i < argc; ++i) {
        if (!TakeOption(argv[i], "--size-mib=", sizeMiB) && !TakeOption(argv[i], "--runs=", runs)) {
            std::fprintf(stderr, "usage: %s [--size-mib=N] [--runs=N]\n", argv[0]);
            return 2;
        }
    }
    sizeMiB = std::max(1L, sizeMiB);
    runs = std::max(1L, runs);

    const ScratchDirectory scratch;
    if (scratch.path.empty()) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string table = (scratch.path / "Ulvox_Error.dat").string();
    const std::size_t size = static_cast<std::size_t>(sizeMiB) << 20;
    // Written, then loaded here once: the load must cut the file as SplitTextLines cuts its
    // bytes.
    {
        const std::string text = bench::MixedLineText(size);
        std::ofstream(table, std::ios::binary).write(text.data(), static_cast<long>(text.size()));
        const std::vector<std::string_view> expected = SplitTextLines(text);
        const LineList loaded = LoadErrorTable(table);
        bool same = loaded.size() == expected.size();
        for (std::size_t i = 0; same && i < expected.size(); ++i)
            same = loaded[i] == expected[i];
        if (!same) {
            std::fprintf(stderr, "LoadErrorTable and SplitTextLines cut the table differently\n");
            return 1;
        }
    }

    std::vector<long> peaks;
    for (long run = 1; run <= runs; ++run) {
        int pipe[2];
        if (::pipe(pipe) != 0) {
            std::perror("pipe");
            return 1;
        }
        const std::string fd = std::to_string(pipe[1]);
        char* childArgv[] = {argv[0], const_cast<char*>("--child"),
                             const_cast<char*>(table.c_str()), const_cast<char*>(fd.c_str()),
                             nullptr};
        pid_t pid = -1;
        if (::posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, childArgv, environ) != 0) {
            std::perror("posix_spawn");
            return 1;
        }
        ::close(pipe[1]);
        long report[3] = {-1, -1, -1};
        const bool reported = ::read(pipe[0], report, sizeof report) == sizeof report;
        ::close(pipe[0]);
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            !reported || report[0] < 0 || report[1] < 0) {
            std::fprintf(stderr, "the loading child failed\n");
            return 1;
        }
        const long peak = report[1] - report[0];
        std::printf("load run=%ld lines=%ld baseline=%ldKiB peak=%ldKiB above=%ldKiB\n", run,
                    report[2], report[0], report[1], peak);
        peaks.push_back(peak);
    }
    std::sort(peaks.begin(), peaks.end());
    const double median = peaks.size() % 2
                              ? static_cast<double>(peaks[peaks.size() / 2])
                              : (peaks[peaks.size() / 2 - 1] + peaks[peaks.size() / 2]) / 2.0;
    std::printf("summary load runs=%zu median=%.6g unit=KiB file_kib=%zu\n", peaks.size(), median,
                size >> 10);
    return 0;
}
