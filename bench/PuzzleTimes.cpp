#include "PuzzleTimes.h"

#include "BenchShared.h"
#include "Puzzle.h"
#include "PuzzleProgressFile.h"
#include "PuzzleSession.h"
#include "PuzzleSetFormat.h"

#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace kadrel::bench {

namespace {

struct Position {
    TBoard board;
    CellValue side;
};

TBoard With(TBoard board, int cell, CellValue mark) {
    board[cell] = mark;
    return board;
}

// Adds the positions where the defence answers, from the solver's turn on
// `board` with `movesLeft` moves: after its winning move, then after each
// best defence, as the check goes.
void AddDefencePositions(const TBoard& board, CellValue solver, int movesLeft, FastSearch& engine,
                         std::vector<Position>& positions) {
    const std::vector<int> winners =
        WinningMoves(AnalysePosition(board, solver, engine), movesLeft);
    if (movesLeft == 1 || winners.empty())
        return;
    const TBoard played = With(board, winners.front(), solver);
    positions.push_back({played, OtherSide(solver)});
    for (const Defence& defence : BestDefences(played, OtherSide(solver), engine))
        AddDefencePositions(With(played, defence.cell, OtherSide(solver)), solver, movesLeft - 1,
                            engine, positions);
}

void PrintRow(const char* name, std::size_t count, const Times& times) {
    std::printf("%-26s %6zu %12.4f %10.4f %10.4f %12.3f\n", name, count, times.median, times.p99,
                times.max, times.slowestRun);
}

// A player's progress well into the set: every other puzzle solved, the
// current one the last solved.
PuzzleProgress HalfSolved(const std::vector<Puzzle>& puzzles) {
    PuzzleProgress progress;
    for (std::size_t i = 0; i < puzzles.size(); i += 2) {
        progress.RecordSolved(IdOf(puzzles[i]));
        progress.current = IdOf(puzzles[i]);
    }
    return progress;
}

// What the puzzles' window does besides the defence: its session opened
// (the engine's table made, the resumed puzzle analysed), a move to another
// puzzle, what the window shows derived from the session, and a save of the
// progress file (read, merged and written whole under its lock).
void PrintWindowTimes(const std::vector<Puzzle>& puzzles) {
    PuzzleProgress progress = HalfSolved(puzzles);
    PrintRow("opening the session", puzzles.size(), TimeEach(puzzles.size(), [&](std::size_t i) {
                 // Resumed at each puzzle in turn.
                 progress.current = IdOf(puzzles[i]);
                 const TPuzzleSession session(puzzles, progress);
                 return std::uint64_t(session.Index());
             }));
    TPuzzleSession session(puzzles, progress);
    PrintRow("moving to a puzzle", puzzles.size(), TimeEach(puzzles.size(), [&](std::size_t i) {
                 session.GoTo(static_cast<int>(i));
                 return std::uint64_t{0};
             }));
    PrintRow("what the window shows", puzzles.size(), TimeEach(puzzles.size(), [&](std::size_t i) {
                 session.GoTo(static_cast<int>(i));
                 return std::uint64_t(ScreenOf(session).count.size());
             }));
    QTemporaryDir folder;
    TPuzzleProgressFile file(PuzzleProgressFilePath(folder.path() + QLatin1Char('/')));
    std::size_t saves = 0;
    PrintRow("saving the progress", puzzles.size(), TimeEach(puzzles.size(), [&](std::size_t) {
                 // Another current puzzle at each save, so that every one writes.
                 progress.current = IdOf(puzzles[saves++ % puzzles.size()]);
                 progress = file.Keep(progress);
                 return std::uint64_t{0};
             }));
}

} // namespace

void PrintPuzzleTimes() {
    const std::vector<Puzzle>& puzzles = ShippedPuzzles();
    FastSearch engine; // kept from one position to the next, as the attempt keeps it
    std::vector<Position> defended;
    for (const Puzzle& puzzle : puzzles)
        AddDefencePositions(puzzle.board, puzzle.solver, puzzle.grade, engine, defended);

    std::printf("\nPuzzles, per position (fastest of %d runs):\n", Runs);
    std::printf("%-26s %6s %12s %10s %10s %12s\n", "work", "count", "median (ms)", "p99 (ms)",
                "max (ms)", "slowest run");
    PrintRow("defence's answer", defended.size(), TimeEach(defended.size(), [&](std::size_t i) {
                 BestDefences(defended[i].board, defended[i].side, engine);
                 return std::uint64_t{0};
             }));
    PrintRow("opening a puzzle", puzzles.size(), TimeEach(puzzles.size(), [&](std::size_t i) {
                 AnalysePosition(puzzles[i].board, puzzles[i].solver, engine);
                 return std::uint64_t{0};
             }));
    PrintRow("proof of a puzzle", puzzles.size(), TimeEach(puzzles.size(), [&](std::size_t i) {
                 CheckPuzzle(puzzles[i], engine);
                 return std::uint64_t{0};
             }));
    PrintWindowTimes(puzzles);
}

} // namespace kadrel::bench
