// Cutting a table into lines: SplitTextLines against a loop that only finds the line ends with
// memchr, over the same text of lines of 8 to 60 bytes with mixed line ends.
#include "MixedText.h"
#include "PairedRuns.h"
#include "core/TextLines.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

const char* Find(const char* from, const char* end, char c) {
    const void* found = std::memchr(from, c, static_cast<std::size_t>(end - from));
    return found ? static_cast<const char*>(found) : end;
}

// Counts the line ends, CR LF counted once, keeping the next CR and the next LF at hand.
std::size_t CountLineEnds(std::string_view text) {
    const char* const end = text.data() + text.size();
    const char* cr = Find(text.data(), end, '\r');
    const char* lf = Find(text.data(), end, '\n');
    std::size_t ends = 0;
    while (cr != end || lf != end) {
        ++ends;
        if (cr < lf) {
            const char* next = cr + 1;
            if (lf == next) {
                ++next;
                lf = Find(next, end, '\n');
            }
            cr = Find(next, end, '\r');
        } else {
            lf = Find(lf + 1, end, '\n');
        }
    }
    return ends;
}

void Throughput(benchmark::State& state, std::size_t bytes, std::size_t lines) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["lines"] = static_cast<double>(lines);
}

} // namespace

int main(int argc, char** argv) {
    const bench::Options options = bench::InitializeBenchmarks(argc, argv);

    const std::string text = bench::MixedLineText(options.quick ? 1 << 20 : 64 << 20);
    // Both must see the same lines, or one of them is wrong: the text ends inside a line.
    const std::size_t cut = SplitTextLines(text).size(), ends = CountLineEnds(text);
    if (cut != ends + 1) {
        std::fprintf(stderr, "SplitTextLines found %zu lines, the line ends %zu\n", cut, ends);
        return 1;
    }
    bench::RegisterPairs(
        options, "cut/SplitTextLines",
        [&](benchmark::State& state) {
            std::size_t lines = 0;
            for (auto _ : state) {
                const auto cut = SplitTextLines(text);
                benchmark::DoNotOptimize(cut.data());
                lines = cut.size();
            }
            Throughput(state, text.size(), lines);
        },
        "cut/memchr",
        [&](benchmark::State& state) {
            std::size_t lines = 0;
            for (auto _ : state) {
                lines = CountLineEnds(text);
                benchmark::DoNotOptimize(lines);
            }
            Throughput(state, text.size(), lines);
        },
        benchmark::kMillisecond, 0.3);
    return bench::RunAndSummarise();
}
