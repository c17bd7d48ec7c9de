/*
 * Runs two benchmarks by turns and reduces their repeated runs to medians. InitializeBenchmarks
 * comes first, as it yields the options that RegisterPairs takes; RunAndSummarise then runs what
 * was registered through a SummaryReporter, which keeps the console output and gathers times and
 * counters by benchmark name. Since every pair registers the same two names again, the runs of one
 * name fall into one Samples entry, from which its summary line is printed.
 */
#include "PairedRuns.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace bench {

namespace {

// Sorts its own copy, so the caller's values keep their order. The values must not be empty, as
// the even branch reads the element before the middle. For {4, 1, 3, 2} it gives (2 + 3) / 2 =
// 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Samples {
    benchmark::TimeUnit unit = benchmark::kNanosecond;
    std::vector<double> times;
    std::map<std::string, std::vector<double>> counters;
};

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: the output is also read by scripts.
    SummaryReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed = true;
                continue;
            }
            // Aggregates, such as a mean over repetitions, would count the same runs a second
            // time.
            if (run.run_type != Run::RT_Iteration)
                continue;
            const std::string& name = run.run_name.function_name;
            // This test must come before samples[name], which creates the entry. The map sorts by
            // name, so order keeps the sequence of first appearance.
            if (!samples.count(name))
                order.push_back(name);
            Samples& s = samples[name];
            s.unit = run.time_unit;
            s.times.push_back(run.GetAdjustedRealTime());
            for (const auto& [counter, value] : run.counters)
                s.counters[counter].push_back(value.value);
        }
    }

    std::vector<std::string> order;
    std::map<std::string, Samples> samples;
    bool failed = false;
};

} // namespace

Options InitializeBenchmarks(int& argc, char** argv) {
    Options options;
    // Arguments that are not ours move down over those that are: from "prog --quick --x", --x
    // lands in argv[1] and argc becomes 2.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--quick")
            options.quick = true;
        else if (arg.starts_with("--pairs="))
            options.pairs = std::max(1, std::atoi(argv[i] + std::strlen("--pairs=")));
        else if (arg.starts_with("--iterations="))
            options.iterations = std::max(1L, std::atol(argv[i] + std::strlen("--iterations=")));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    // Applied after the loop, so --quick means one pair wherever --pairs stands.
    if (options.quick)
        options.pairs = 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        std::exit(2);
    return options;
}

void RegisterPairs(const Options& options, const std::string& a, BenchmarkFunction runA,
                   const std::string& b, BenchmarkFunction runB, benchmark::TimeUnit unit,
                   double minTime) {
    const double time = options.quick ? 1e-3 : minTime;
    for (int i = 0; i < options.pairs; ++i) {
        for (const auto& [name, run] : {std::pair{&a, &runA}, std::pair{&b, &runB}}) {
            auto* benchmark = benchmark::RegisterBenchmark(name->c_str(), *run);
            benchmark->Unit(unit)->UseRealTime();
            // A fixed count replaces the minimum time, in the quick mode too.
            if (options.iterations > 0)
                benchmark->Iterations(options.iterations);
            else
                benchmark->MinTime(time);
        }
    }
}

int RunAndSummarise() {
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const std::string& name : reporter.order) {
        const Samples& s = reporter.samples[name];
        std::printf("summary %s runs=%zu median=%.6g unit=%s", name.c_str(), s.times.size(),
                    Median(s.times), benchmark::GetTimeUnitString(s.unit));
        for (const auto& [counter, values] : s.counters)
            std::printf(" %s=%.6g", counter.c_str(), Median(values));
        std::printf("\n");
    }
    std::fflush(stdout);
    return reporter.failed ? 1 : 0;
}

} // namespace bench
