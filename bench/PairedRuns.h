#pragma once

#include <benchmark/benchmark.h>
#include <functional>
#include <string>

namespace bench {

// Options of our own, taken out of argv before Google Benchmark reads the rest:
//   --quick      one short run of each benchmark on small inputs, to show that it still works;
//   --pairs=N    how many times each A/B pair is run (10 unless given);
//   --iterations=N  exactly N iterations a run instead of a minimum time, for profilers.
struct Options {
    bool quick = false;
    int pairs = 10;
    long iterations = 0;
};
// Takes our options out of argv, then starts Google Benchmark on the rest; an argument that
// neither knows ends the program with status 2.
Options InitializeBenchmarks(int& argc, char** argv);

using BenchmarkFunction = std::function<void(benchmark::State&)>;

// Registers A and B alternately, `options.pairs` times, so that both see the same state of the
// machine. Every run is timed in real time, in `unit`, for at least `minTime` seconds (a token
// time in the quick mode).
void RegisterPairs(const Options& options, const std::string& a, BenchmarkFunction runA,
                   const std::string& b, BenchmarkFunction runB, benchmark::TimeUnit unit,
                   double minTime);

// Runs what was registered with the usual console output, then prints one line per benchmark:
//   summary <name> runs=<n> median=<real time per iteration> unit=<unit> <counter>=<median> ...
// Returns 1 when a run reported an error.
int RunAndSummarise();

} // namespace bench
