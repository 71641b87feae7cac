#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

struct Case {
    std::string name;
    void (*run)(benchmark::State&);
    /// What the function reads as state.range(0).
    long argument = 0;
};

/// One claim about speed: `subject` takes at most `limit` times as long as `baseline`.
struct Ratio {
    Case subject;
    Case baseline;
    double limit;
    /// For a case too slow to be repeated until its time is steady.
    int iterations = 0;
};

/// The body of a benchmark program's main. Measures each pair in turns, several times, and prints the best time of
/// each side and their ratio. A missed limit is marked but is no failure: only a case that reports an error is.
int Compare(int argc, char** argv, const std::vector<Ratio>& ratios);

} // namespace bench
