// Starts programs by turns on the X display in DISPLAY and measures, for each start, the
// time from the moment before the process is spawned until its window is mapped and painted,
// and the resident memory of the program once it has been idle for a while. Then it ends the
// program, by its PID.
//
//   ulvox_startup_probe RUNS SETTLE_MS PROGRAM_A [PROGRAM_B...]
//
// Every round starts each program once, in the order given; RUNS rounds are made.
//
// "Mapped" is the MapNotify of a new top-level window, seen by selecting SubstructureNotify on
// the root window before the spawn. "Painted" is the first time the pixel two pixels inside the
// window's bottom-right corner differs from what the root window showed there before the
// start: Qt creates its windows without a background, so until the program has drawn its first
// frame the server shows the root's pixels there, and the bottom-right corner is the last
// part of a frame to be copied to the window. Both programs are measured in the same way.
//
// Prints one line a start, and then per program:
//   summary startup/<A, B, ...> runs=<n> median=<ms> unit=ms mapped=<median ms>
//       idle_rss_kib=<median> program=<path>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTimeout = std::chrono::seconds(20);

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

unsigned long Pixel(Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

bool Exited(pid_t pid, std::chrono::milliseconds within) {
    const auto deadline = Clock::now() + within;
    do {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (Clock::now() < deadline);
    return false;
}

void Stop(pid_t pid) {
    ::kill(pid, SIGTERM);
    if (!Exited(pid, std::chrono::seconds(3))) {
        ::kill(pid, SIGKILL);
        Exited(pid, std::chrono::seconds(3));
    }
}

struct Start {
    double mapped = 0, painted = 0;
    long residentKiB = 0;
};

// The first top-level window mapped since the root's events were selected, or none in time.
std::optional<XMapEvent> WaitForMap(Display* display, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
                return event.xmap;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        ::poll(&fd, 1, 1);
    }
    return std::nullopt;
}

std::optional<Start> Measure(const std::string& program, int settleMs) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return std::nullopt;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    // What the root shows where the window will lie, read before the program starts: the
    // server's root is one colour, and once the window is mapped, reading the root there reads
    // the window, which may have painted already.
    const unsigned long before = Pixel(display, root, 0, 0);

    std::optional<Start> result;
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = -1;
    const auto spawned = Clock::now();
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        XCloseDisplay(display);
        return std::nullopt;
    }
    const auto deadline = spawned + kTimeout;
    if (const auto map = WaitForMap(display, deadline)) {
        const auto mapped = Clock::now();
        XWindowAttributes attributes;
        XGetWindowAttributes(display, map->window, &attributes);
        const int x = attributes.width - 3, y = attributes.height - 3;
        while (Clock::now() < deadline && Pixel(display, map->window, x, y) == before)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        const auto painted = Clock::now();
        if (painted < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
            result = Start{Milliseconds(mapped - spawned), Milliseconds(painted - spawned),
                           ResidentKiB(pid)};
        } else {
            std::fprintf(stderr,
                         "%s: window 0x%lx (%dx%d at %d,%d) still shows the root's pixel %06lx "
                         "at %d,%d\n",
                         program.c_str(), map->window, attributes.width, attributes.height,
                         attributes.x, attributes.y, before, x, y);
        }
    } else {
        std::fprintf(stderr, "%s: no window was mapped in time\n", program.c_str());
    }
    Stop(pid);
    XCloseDisplay(display);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS SETTLE_MS PROGRAM_A [PROGRAM_B...]\n", argv[0]);
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int runs = std::max(1, std::atoi(argv[1]));
    const int settleMs = std::max(0, std::atoi(argv[2]));
    const std::vector<std::string> programs(argv + 3, argv + argc);

    std::vector<std::vector<Start>> starts(programs.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const auto start = Measure(programs[p], settleMs);
            if (!start)
                return 1;
            std::printf("start %c run=%d mapped=%.2fms painted=%.2fms idle_rss=%ldKiB\n",
                        static_cast<char>('A' + p), run + 1, start->mapped, start->painted,
                        start->residentKiB);
            starts[p].push_back(*start);
        }
    }
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::vector<double> mapped, painted, resident;
        for (const Start& s : starts[p]) {
            mapped.push_back(s.mapped);
            painted.push_back(s.painted);
            resident.push_back(static_cast<double>(s.residentKiB));
        }
        std::printf("summary startup/%c runs=%zu median=%.6g unit=ms mapped=%.6g "
                    "idle_rss_kib=%.6g program=%s\n",
                    static_cast<char>('A' + p), painted.size(), Median(painted), Median(mapped),
                    Median(resident), programs[p].c_str());
    }
    return 0;
}
