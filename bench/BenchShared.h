// What the benchmarks of the analysis and of the review share: the openings,
// the moves of a player of middling strength, and the spread of the times.
#pragma once

#include "KadrelTypes.h"
#include "PositionAnalysis.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <random>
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
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() * 99 / 100], times.back()};
}

} // namespace kadrel::bench
