// The player's progress through the puzzles: which were solved, whether at
// the first try, and where the player left off; and the text of its file.
//
// Puzzles are known by their identity (Puzzle.h), never by their number, so
// that progress outlives a set made again that keeps the same puzzles.
//
// Format, version 1: UTF-8 text, lines ending in a line feed.
//
//     KadrelPuzzleProgress 1
//     # Problème en cours, puis problèmes résolus au premier essai, ...
//     Current 0005a16c
//     FirstTry 0005a16c
//     Solved 01c40a9d
//     Failed 0a0d1e44
//
// The first line names the format and its version. "Current" names the
// puzzle the player last had open. Then one line per puzzle tried:
// "FirstTry" solved at the first try, "Solved" solved after a wrong move or
// after its solution was shown, "Failed" not solved yet but tried. An
// identity is eight hexadecimal digits. An empty text holds no progress yet.
//
// Reading is lenient like the statistics' (StatisticsFormat.h): blank lines,
// comments, carriage returns, runs of spaces or tabs, lines of unknown kinds
// and fields after the second are ignored. The text is damaged when its first
// line is not the header with a version of 1 or more, when a known line lacks
// its identity or holds a malformed one, when "Current" repeats, or when a
// puzzle is named twice.
#pragma once

#include "Puzzle.h"

#include <QByteArray>

#include <map>
#include <optional>
#include <vector>

namespace kadrel {

// What the player did with one puzzle.
struct PuzzleRecord {
    bool solved = false;
    // A wrong move was played, or the solution shown, before it was solved.
    bool failed = false;

    bool SolvedAtFirstTry() const { return solved && !failed; }
    friend bool operator==(const PuzzleRecord&, const PuzzleRecord&) = default;
};

struct PuzzleProgress {
    std::map<PuzzleId, PuzzleRecord> records;
    std::optional<PuzzleId> current;

    // A wrong move or the solution shown: it counts while the puzzle is not
    // solved yet (playing a solved puzzle again changes nothing).
    void RecordFailure(PuzzleId id);
    void RecordSolved(PuzzleId id);
    // What the player did with the puzzle; a record of nothing when untried.
    PuzzleRecord RecordOf(PuzzleId id) const;
    // How many of the puzzles are solved.
    int SolvedCount(const std::vector<Puzzle>& puzzles) const;
    // Takes in newer progress (another window's, or changes made since this
    // was kept): a puzzle is solved, or was failed, when either says so, and
    // the newer current puzzle replaces this one when it names one.
    void Merge(const PuzzleProgress& newer);

    friend bool operator==(const PuzzleProgress&, const PuzzleProgress&) = default;
};

// The index in `puzzles` where the player resumes: the current puzzle when
// the set holds it, else the first puzzle not solved, else the first.
int ResumeIndex(const PuzzleProgress& progress, const std::vector<Puzzle>& puzzles);

// The file's text for the progress, and the progress of a text (none when it
// is damaged).
QByteArray PuzzleProgressText(const PuzzleProgress& progress);
std::optional<PuzzleProgress> ReadPuzzleProgressText(const QByteArray& text);

} // namespace kadrel
