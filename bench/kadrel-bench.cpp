// kadrel-bench: the fast engine and the reference search on the same
// positions, the computer to move. Level 5 on the empty board, one opening of
// each random layout mode and a mid-game position, for both engines; levels 1
// to 4 for the fast engine. Prints the medians of the repetitions, then per
// level-5 position both medians and how many times faster the fast engine is.
// Then the time of the exact analysis of every cell (AnalysisTimes.h), and
// of the review of whole games (ReviewTimes.h) and of the puzzles' defence
// (PuzzleTimes.h).
//
//   make bench            (or build/bin/kadrel-bench [Google Benchmark options])
//   build/bin/kadrel-bench --first-review
//                         (only the first review of the heaviest game, in a
//                         program that has run nothing else)
#include "AnalysisTimes.h"
#include "FastSearch.h"
#include "KadrelTypes.h"
#include "MoveSearch.h"
#include "PuzzleTimes.h"
#include "ReviewTimes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using namespace kadrel;

namespace {

struct Position {
    const char* name;
    std::string_view cells; // board index order: '.' Empty, '#' Forbidden, 'X', 'O'
};

// One fixed layout per random mode, as the game draws them.
constexpr Position Positions[] = {
    {"empty", "................"},           {"diagonal", ".....#....#....."}, // (1, 1) and (2, 2)
    {"vertical", ".....##........."},                                          // column 1
    {"horizontal", ".....#...#......"},                                        // row 1
    {"centerandborder", "..#..#..#......."}, // (1, 1), (0, 2), (2, 0)
    {"border", "#..##......#.#.."},          // (0, 0), (0, 3), (1, 0), (2, 3), (3, 1)
    {"midgame", "X...O#....#...X."},         // a diagonal opening, three moves in
};

TBoard BoardOf(std::string_view cells) {
    return BoardFromText(cells).value();
}

int MaxDepthOf(const TBoard& board, int level) {
    return SearchPlies(LevelDepths[level - 1], board);
}

// Every search runs from the same start cell, so each repetition does the
// same work.
constexpr int StartCell = 0;

void FastEngine(benchmark::State& state, TBoard board, int level) {
    const CellOutcomeTable& outcomes = OnePlayerCellOutcome;
    const int maxDepth = MaxDepthOf(board, level);
    FastSearch engine; // the table is allocated once, as in a computer turn
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.Execute(board, outcomes, maxDepth, StartCell));
    state.counters["nodes"] = static_cast<double>(engine.Nodes);
}

void ReferenceEngine(benchmark::State& state, TBoard board, int level) {
    const CellOutcomeTable& outcomes = OnePlayerCellOutcome;
    const int maxDepth = MaxDepthOf(board, level);
    std::uint64_t calls = 0;
    for (auto _ : state) {
        SeedRandom(1);
        ReferenceSearch search(board, outcomes, maxDepth,
                               [](int ply) { return ply == 1 ? StartCell : RandomStartCell(ply); });
        benchmark::DoNotOptimize(search.Execute());
        calls = search.Calls;
    }
    state.counters["nodes"] = static_cast<double>(calls);
}

// Keeps the median of every benchmark, to print the comparison at the end.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) *
                    1e3; // ms
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

void RegisterAll() {
    for (const Position& position : Positions) {
        const TBoard board = BoardOf(position.cells);
        const std::string name = position.name;
        benchmark::RegisterBenchmark(("fast/level5/" + name).c_str(), FastEngine, board, 5)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("reference/level5/" + name).c_str(), ReferenceEngine, board,
                                     5)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    }
    for (int level = 1; level <= 4; ++level)
        for (const char* name : {"empty", "diagonal", "border", "midgame"})
            for (const Position& position : Positions)
                if (position.name == std::string_view(name))
                    benchmark::RegisterBenchmark(
                        ("fast/level" + std::to_string(level) + "/" + name).c_str(), FastEngine,
                        BoardOf(position.cells), level)
                        ->Unit(benchmark::kMicrosecond)
                        ->Repetitions(5)
                        ->ReportAggregatesOnly(true);
}

void PrintComparison(const std::map<std::string, double>& medians) {
    std::printf("\nLevel 5, medians of the real time:\n%-18s %12s %14s %10s\n", "position",
                "fast (ms)", "reference (ms)", "ratio");
    for (const Position& position : Positions) {
        const std::string name = position.name;
        const auto fast = medians.find("fast/level5/" + name);
        const auto reference = medians.find("reference/level5/" + name);
        if (fast == medians.end() || reference == medians.end())
            continue;
        std::printf("%-18s %12.4f %14.1f %10.0f\n", name.c_str(), fast->second, reference->second,
                    reference->second / fast->second);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Before anything else has run: the review window's case.
    const bench::FirstReview firstReview = bench::TimeFirstReview();
    if (argc == 2 && std::string_view(argv[1]) == "--first-review") {
        std::printf("%.4f ms (%.4f ms of processor time)\n", firstReview.real,
                    firstReview.processor);
        return 0;
    }
    RegisterAll();
    bench::RegisterReviewBenchmark();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintComparison(reporter.medians);
    bench::PrintAnalysisTimes();
    bench::PrintReviewTimes(firstReview);
    bench::PrintPuzzleTimes();
    return 0;
}
