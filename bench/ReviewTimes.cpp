#include "ReviewTimes.h"

#include "BenchShared.h"
#include "FastSearch.h"
#include "GameRecordFormat.h"
#include "GameReview.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace kadrel::bench {

namespace {

// The other programs of the shared machine interrupt some runs: each game is
// reviewed this many times and its fastest run is its time.
constexpr int ReviewRuns = 3;
constexpr std::uint64_t MiddlingSeed = 1515;
constexpr int MiddlingGamesPerOpening = 2;
// The openings that players seeking the heaviest positions start from: the
// heaviest ones to analyse, for each side to move first.
constexpr std::size_t HeaviestOpenings = 100;

// The game whose review visits the most positions of all those that
// PrintReviewTimes plays: two players seeking the heaviest positions, from
// the opening with (1, 2), (1, 3) and (2, 1) Forbidden, to a full board.
constexpr std::string_view SlowestGameText =
    "(;GM[416]KADREL[1]PLAYERS[1]LEVEL[5]FORBIDDEN[bc][bd][cb]PL[B]RE[Draw]"
    ";B[cd];W[da];B[dd];W[cc];B[bb];W[aa];B[ad];W[ac];B[ab];W[ba];B[ca];W[db];B[dc])";

using MoveChooser = std::function<int(const TBoard& board, CellValue side)>;

// The positions that the exact analysis visits on `board`, `side` to move,
// with a fresh engine.
std::uint64_t AnalysisNodes(const TBoard& board, CellValue side) {
    FastSearch engine;
    AnalysePosition(board, side, engine);
    return engine.Nodes;
}

// The positions that a review visits: those of the analysis of each position
// of the game, with one engine for all, as ReviewGame does.
std::uint64_t ReviewNodes(const GameRecord& record) {
    FastSearch engine;
    std::uint64_t nodes = 0;
    const std::vector<TBoard> boards = GameBoards(record);
    for (std::size_t move = 0; move < record.moves.size(); ++move) {
        AnalysePosition(boards[move], record.MarkOfMove(move), engine);
        nodes += engine.Nodes;
    }
    return nodes;
}

// A player who leaves the other side the position heaviest to analyse.
int MoveToTheHeaviestPosition(const TBoard& board, CellValue side) {
    int heaviest = -1;
    std::uint64_t mostNodes = 0;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (board[cell] != Empty)
            continue;
        TBoard after = board;
        after[cell] = side;
        const bool over = Winner(after, OnePlayerCellOutcome) != NoWinner;
        const std::uint64_t nodes = over ? 0 : AnalysisNodes(after, OtherSide(side));
        if (heaviest < 0 || nodes > mostNodes) {
            heaviest = cell;
            mostNodes = nodes;
        }
    }
    return heaviest;
}

// The game from an opening, `first` to move first, each move chosen by
// `choose`, to its end.
GameRecord PlayedOut(const TBoard& start, CellValue first, const MoveChooser& choose) {
    GameRecord record;
    record.start = start;
    record.firstMark = first;
    record.players = GamePlayers::OnePlayer(LevelCount);
    TBoard board = start;
    while (!FinalOutcome(board, record.players)) {
        const CellValue side = record.MarkOfMove(record.moves.size());
        const int cell = choose(board, side);
        board[cell] = side;
        record.moves.push_back(cell);
    }
    record.outcome = FinalOutcome(board, record.players);
    return record;
}

// The openings heaviest to analyse with `side` to move.
std::vector<TBoard> HeaviestOpeningsFor(CellValue side) {
    std::vector<std::pair<std::uint64_t, TBoard>> weighed;
    for (const TBoard& opening : OpeningBoards())
        weighed.emplace_back(AnalysisNodes(opening, side), opening);
    std::partial_sort(weighed.begin(), weighed.begin() + HeaviestOpenings, weighed.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<TBoard> heaviest;
    heaviest.reserve(HeaviestOpenings);
    for (std::size_t i = 0; i < HeaviestOpenings; ++i)
        heaviest.push_back(weighed[i].second);
    return heaviest;
}

struct GameSet {
    const char* name;
    std::vector<GameRecord> games;
};

// Every opening, either side first, played out by perfect players and by
// middling ones; and the heaviest openings played out by players who seek the
// heaviest positions.
std::vector<GameSet> Games() {
    FastSearch engine;
    const MoveChooser perfect = [&engine](const TBoard& board, CellValue side) {
        return AnalysePosition(board, side, engine).bestCell;
    };
    std::mt19937_64 random(MiddlingSeed);
    const MoveChooser middling = [&random](const TBoard& board, CellValue side) {
        return MoveOfMiddlingPlayer(board, side, random);
    };
    std::vector<GameSet> sets = {
        {"perfect players", {}}, {"middling players", {}}, {"heaviest positions", {}}};
    for (const CellValue first : {Cross, Circle}) {
        for (const TBoard& opening : OpeningBoards()) {
            sets[0].games.push_back(PlayedOut(opening, first, perfect));
            for (int game = 0; game < MiddlingGamesPerOpening; ++game)
                sets[1].games.push_back(PlayedOut(opening, first, middling));
        }
        for (const TBoard& opening : HeaviestOpeningsFor(first))
            sets[2].games.push_back(PlayedOut(opening, first, MoveToTheHeaviestPosition));
    }
    return sets;
}

double ReviewMilliseconds(const GameRecord& record) {
    const auto began = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ReviewGame(record));
    return Milliseconds(std::chrono::steady_clock::now() - began);
}

GameRecord SlowestGame() {
    return ReadGameRecord(QByteArray(SlowestGameText.data(), qsizetype(SlowestGameText.size())))
        .record.value();
}

void ReviewSlowestGame(benchmark::State& state) {
    const GameRecord record = SlowestGame();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReviewGame(record));
    state.counters["nodes"] = static_cast<double>(ReviewNodes(record));
}

struct Heaviest {
    GameRecord game;
    std::uint64_t nodes = 0;
    double time = 0;
};

} // namespace

FirstReview TimeFirstReview() {
    const GameRecord record = SlowestGame();
    const std::clock_t processorBegan = std::clock();
    const double real = ReviewMilliseconds(record);
    return {real, 1000.0 * double(std::clock() - processorBegan) / CLOCKS_PER_SEC};
}

void RegisterReviewBenchmark() {
    benchmark::RegisterBenchmark("review/slowest", ReviewSlowestGame)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
}

void PrintReviewTimes(const FirstReview& firstReview) {
    std::printf("\nReview of a whole game, a fresh engine per review (fastest of %d runs):\n",
                ReviewRuns);
    std::printf("%-20s %6s %12s %10s %10s %12s %11s\n", "games", "count", "median (ms)", "p99 (ms)",
                "max (ms)", "slowest run", "most nodes");
    Heaviest heaviest;
    for (const GameSet& set : Games()) {
        std::vector<double> fastest;
        double slowestRun = 0;
        std::uint64_t mostNodes = 0;
        for (const GameRecord& game : set.games) {
            double best = 1e9;
            for (int run = 0; run < ReviewRuns; ++run) {
                const double elapsed = ReviewMilliseconds(game);
                best = std::min(best, elapsed);
                slowestRun = std::max(slowestRun, elapsed);
            }
            fastest.push_back(best);
            const std::uint64_t nodes = ReviewNodes(game);
            mostNodes = std::max(mostNodes, nodes);
            if (nodes > heaviest.nodes)
                heaviest = {game, nodes, best};
        }
        const Spread spread = SpreadOf(fastest);
        std::printf("%-20s %6zu %12.4f %10.4f %10.4f %12.3f %11llu\n", set.name, set.games.size(),
                    spread.median, spread.p99, spread.max, slowestRun,
                    static_cast<unsigned long long>(mostNodes));
    }
    std::printf("The review that visits the most positions (%llu, %.4f ms), the game of "
                "review/slowest:\n%s",
                static_cast<unsigned long long>(heaviest.nodes), heaviest.time,
                GameRecordText(heaviest.game).constData());
    std::printf("Its first review in the program: %.4f ms (%.4f ms of processor time)\n",
                firstReview.real, firstReview.processor);
}

} // namespace kadrel::bench
