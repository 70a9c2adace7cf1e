// The computer's move search, exactly as the game defines it: a depth-limited
// game-tree search that tries every Empty cell from a random start cell, values
// each line of play by who completes a line first and at which ply, and cuts
// only after a win. It is the reference that defines which move the computer
// plays; it runs on its own, without a thread.
#pragma once

#include "KadrelTypes.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>

namespace kadrel {

// The value of a position for the side to move.
struct SearchResult {
    Outcome outcome;  // a win of one of the two sides, or NoWinner
    std::int32_t ply; // the ply that completed the line, or the last ply made

    friend bool operator==(const SearchResult&, const SearchResult&) = default;
};

// Raised when a stop is requested: abandons the whole search at once.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return ""; }
};

// Where each call that tries cells takes its start cell from, given the ply of
// the call; the computer draws it from the program's generator.
using StartCellSource = std::function<int(int ply)>;
int RandomStartCell(int ply);

// Whether the candidate replaces the best so far, for the side to move:
// a sooner own win, then NoWinner at the later ply, then the later loss.
bool IsBetter(const SearchResult& candidate, const SearchResult& best, TurnState side);

class ReferenceSearch {
public:
    // Searches on `board` (marks are put and taken back in place) up to
    // maxDepth plies. `stopRequested`, when given, is read at the start of
    // every call.
    ReferenceSearch(TBoard& board, const CellOutcomeTable& cellOutcome, int maxDepth,
                    StartCellSource startCell = RandomStartCell,
                    const std::atomic<bool>* stopRequested = nullptr);

    // The value of the position for `side`, with `side` to move at `ply`,
    // `depth` plies still allowed. Raises EAbort when a stop was requested.
    SearchResult Search(TurnState side, int ply, int depth);

    // The whole search for the computer: Search(ComputerTurn, 1, MaxDepth).
    SearchResult Execute() { return Search(ComputerTurn, 1, MaxDepth); }

    // The chosen move, written at ply 1 only; -1 until a cell was tried.
    int BestX = -1;
    int BestY = -1;
    const int MaxDepth;
    std::uint64_t Calls = 0; // calls of Search made so far

private:
    TBoard& board_;
    const CellOutcomeTable& cellOutcome_;
    StartCellSource startCell_;
    const std::atomic<bool>* stopRequested_;
};

} // namespace kadrel
