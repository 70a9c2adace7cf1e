// How kadrel-bench times work done once per position: each position's time
// is its fastest of a few runs, since the other programs of the shared
// machine interrupt some runs; over all positions, the median, the 99th
// percentile and the maximum of those times, and the slowest single run.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kadrel::bench {

constexpr int Runs = 5;

struct Times {
    double median = 0, p99 = 0, max = 0; // ms, each position's fastest run
    double slowestRun = 0;               // ms, over every run
    std::uint64_t mostNodes = 0;
};

// Times run(i) for every i below count, Runs times each; run returns the
// positions its search visited (0 when it does not count them).
template <typename Run> Times TimeEach(std::size_t count, Run&& run) {
    Times times;
    std::vector<double> fastest;
    for (std::size_t i = 0; i < count; ++i) {
        double best = 1e9;
        for (int r = 0; r < Runs; ++r) {
            const auto began = std::chrono::steady_clock::now();
            const std::uint64_t nodes = run(i);
            const double elapsed =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
                    .count();
            best = std::min(best, elapsed);
            times.slowestRun = std::max(times.slowestRun, elapsed);
            times.mostNodes = std::max(times.mostNodes, nodes);
        }
        fastest.push_back(best);
    }
    if (fastest.empty())
        return times;
    std::sort(fastest.begin(), fastest.end());
    times.median = fastest[fastest.size() / 2];
    times.p99 = fastest[fastest.size() * 99 / 100];
    times.max = fastest.back();
    return times;
}

} // namespace kadrel::bench
