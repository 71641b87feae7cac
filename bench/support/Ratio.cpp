/*
 * Runs pairs of benchmarks and compares their best times. Compare measures subject and baseline in
 * turns, with a Best for each that gathers results over the rounds, and then prints both and their
 * ratio. Measure registers one case at a time with Google Benchmark, which reports back to that
 * Best instead of printing.
 */
#include "support/Ratio.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace bench {
namespace {

constexpr int kRounds = 5;

/// Keeps the shortest time, which is the one least disturbed by whatever else the machine was doing.
struct Best final : benchmark::BenchmarkReporter {
    // Returning false would stop the library from running the benchmarks.
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                error = run.error_message;
            // The time of one iteration, in nanoseconds since no case sets another unit.
            nanoseconds = std::min(nanoseconds, run.GetAdjustedRealTime());
            // The label is that of the latest run, which need not be the fastest.
            label = run.report_label;
        }
    }

    // Infinity, so that the first result always replaces it.
    double nanoseconds = std::numeric_limits<double>::infinity();
    std::string label;
    std::string error;
};

void Measure(const Case& measured, int iterations, Best& best)
{
    auto* registered = benchmark::RegisterBenchmark(measured.name.c_str(), measured.run);
    registered->Arg(measured.argument)->UseRealTime();
    // A count of 0 leaves the number of iterations to the library, which raises it until a run
    // lasts 0.1 seconds.
    if (iterations > 0)
        registered->Iterations(iterations);
    else
        registered->MinTime(0.1);
    benchmark::RunSpecifiedBenchmarks(&best);
    // Without this the next call would run this case again and mix its time into the other side's
    // result.
    benchmark::ClearRegisteredBenchmarks();
}

void Print(const Case& measured, const Best& best)
{
    // 25,000 ns is at least 1e4 and below 1e7, so it prints as 25.0 us.
    const auto [scale, unit] = best.nanoseconds < 1e4   ? std::pair(1.0, "ns")
                               : best.nanoseconds < 1e7 ? std::pair(1e3, "us")
                                                        : std::pair(1e6, "ms");
    fmt::print("{:<72}{:>10.1f} {}  {}{}\n", measured.name, best.nanoseconds / scale, unit, best.label, best.error);
}

} // namespace

int Compare(int argc, char** argv, const std::vector<Ratio>& ratios)
{
    benchmark::Initialize(&argc, argv);
    bool failed = false;
    for (const Ratio& ratio : ratios) {
        Best subject, baseline;
        // Alternating the sides lets a slow spell of the machine fall on both of them rather than
        // on one.
        for (int round = 0; round < kRounds; ++round) {
            Measure(ratio.subject, ratio.iterations, subject);
            Measure(ratio.baseline, ratio.iterations, baseline);
        }
        Print(ratio.subject, subject);
        Print(ratio.baseline, baseline);
        const double measured = subject.nanoseconds / baseline.nanoseconds;
        fmt::print("    ratio {:.2f}, at most {}{}\n\n", measured, ratio.limit,
                   measured > ratio.limit ? "  MISSED" : "");
        // Shows each finished pair at once, even when the output goes to a pipe and is buffered.
        std::fflush(stdout);
        failed |= !subject.error.empty() || !baseline.error.empty();
    }
    return failed ? 1 : 0;
}

} // namespace bench
