#include "AnalysisTimes.h"

#include "BenchShared.h"
#include "FastSearch.h"
#include "KadrelTypes.h"
#include "PositionAnalysis.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kadrel::bench {

namespace {

constexpr int MidGameCount = 2000;
constexpr std::uint64_t MidGameSeed = 20240614;

struct Position {
    TBoard board;
    CellValue side;
};

std::vector<Position> Openings() {
    std::vector<Position> openings;
    for (const TBoard& board : OpeningBoards())
        openings.push_back({board, Circle});
    return openings;
}

// Places `count` marks of `value` on random Empty cells (as many as there are).
void PlaceAtRandom(TBoard& board, CellValue value, int count, std::mt19937_64& random) {
    for (int placed = 0; placed < count && EmptyCellCount(board) > 0;) {
        const int cell = static_cast<int>(random() % CellCount);
        if (board[cell] == Empty) {
            board[cell] = value;
            ++placed;
        }
    }
}

// Up to five random Forbidden cells, then two to eight moves of two middling
// players, the side that begins drawn at random. A game that ends before is
// drawn again.
std::vector<Position> MidGamePositions() {
    std::mt19937_64 random(MidGameSeed);
    std::vector<Position> positions;
    while (static_cast<int>(positions.size()) < MidGameCount) {
        TBoard board{};
        PlaceAtRandom(board, Forbidden, static_cast<int>(random() % (MostForbidden + 1)), random);
        CellValue side = random() % 2 ? Cross : Circle;
        const int moves = 2 + static_cast<int>(random() % 7);
        bool over = false;
        for (int move = 0; move < moves && !over; ++move) {
            board[MoveOfMiddlingPlayer(board, side, random)] = side;
            side = OtherSide(side);
            over = Winner(board, OnePlayerCellOutcome) != NoWinner || EmptyCellCount(board) == 0;
        }
        if (!over)
            positions.push_back({board, side});
    }
    return positions;
}

// Each analysis runs on the engine `kept` from one analysis to the next, or
// on a fresh engine, as AnalysePosition(board, side) makes one.
Times TimeAnalyses(const std::vector<Position>& positions, bool keepEngine) {
    FastSearch kept;
    return TimeEach(positions.size(), [&](std::size_t i) {
        std::optional<FastSearch> fresh;
        FastSearch& engine = keepEngine ? kept : fresh.emplace();
        AnalysePosition(positions[i].board, positions[i].side, engine);
        return engine.Nodes;
    });
}

} // namespace

void PrintAnalysisTimes() {
    const struct {
        const char* name;
        std::vector<Position> positions;
    } sets[] = {{"openings", Openings()}, {"mid-game", MidGamePositions()}};
    std::printf("\nAnalysis of every Empty cell, per position (fastest of %d runs):\n", Runs);
    std::printf("%-24s %6s %12s %10s %10s %12s %11s\n", "positions", "count", "median (ms)",
                "p99 (ms)", "max (ms)", "slowest run", "most nodes");
    for (const auto& set : sets)
        for (bool keepEngine : {true, false}) {
            const Times times = TimeAnalyses(set.positions, keepEngine);
            std::printf(
                "%-24s %6zu %12.4f %10.4f %10.4f %12.3f %11llu\n",
                (std::string(set.name) + (keepEngine ? ", kept table" : ", fresh table")).c_str(),
                set.positions.size(), times.median, times.p99, times.max, times.slowestRun,
                static_cast<unsigned long long>(times.mostNodes));
        }
}

} // namespace kadrel::bench
