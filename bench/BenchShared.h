// What the benchmarks share: the openings, the moves of a player of middling
// strength, and how work done once per position is timed: each position's
// time is its fastest of a few runs, since the other programs of the shared
// machine interrupt some runs; over all positions, the median, the 99th
// percentile and the maximum of those times, and the slowest single run.
#pragma once

#include "KadrelTypes.h"
#include "PositionAnalysis.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace kadrel::bench {

constexpr int MostForbidden = 5;

// Every board with up to five Forbidden cells and no mark: 6 885 openings,
// the heaviest positions to analyse.
inline std::vector<TBoard> OpeningBoards() {
    std::vector<TBoard> openings;
    for (std::uint32_t forbidden = 0; forbidden < (1u << CellCount); ++forbidden) {
        if (std::popcount(forbidden) > MostForbidden)
            continue;
        TBoard board{};
        for (int cell = 0; cell < CellCount; ++cell)
            if (forbidden >> cell & 1)
                board[cell] = Forbidden;
        openings.push_back(board);
    }
    return openings;
}

// One move of `side`: the cell that perfect play chooses or, one time in two,
// a random Empty cell, as a player of middling strength might.
inline int MoveOfMiddlingPlayer(const TBoard& board, CellValue side, std::mt19937_64& random) {
    if (random() % 2)
        return AnalysePosition(board, side).bestCell;
    int cell;
    do
        cell = static_cast<int>(random() % CellCount);
    while (board[cell] != Empty);
    return cell;
}

inline double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The median, the 99th percentile and the maximum of some times.
struct Spread {
    double median = 0, p99 = 0, max = 0;
};

inline Spread SpreadOf(std::vector<double> times) {
    if (times.empty())
        return {};
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() * 99 / 100], times.back()};
}

constexpr int Runs = 5;

struct Times : Spread {    // ms, each position's fastest run
    double slowestRun = 0; // ms, over every run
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
            const double elapsed = Milliseconds(std::chrono::steady_clock::now() - began);
            best = std::min(best, elapsed);
            times.slowestRun = std::max(times.slowestRun, elapsed);
            times.mostNodes = std::max(times.mostNodes, nodes);
        }
        fastest.push_back(best);
    }
    static_cast<Spread&>(times) = SpreadOf(std::move(fastest));
    return times;
}

} // namespace kadrel::bench
