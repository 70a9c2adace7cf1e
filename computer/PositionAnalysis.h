// The exact analysis of a position, for a coach: what each move of the side
// to move leads to when both sides then play perfectly to the end of the
// game, with no depth limit. Perfect play is the computer's order of
// preference: a sooner own win, then no winner, then a later loss.
//
// One table of positions (FastSearch's, 512 KiB) serves the searches of all
// the cells. Cost, measured by `make bench` on the 2-core build machine (the
// fastest of five runs per position): over all 6 885 openings (up to five
// Forbidden cells, no mark), the heaviest positions, at most 0.45 ms (7 276
// positions searched), median 0.034 ms, 99th percentile 0.18 ms; over 2 000
// mid-game positions at most 0.05 ms. A window can run it between two events
// without a noticeable pause, or on a thread of its own with an engine that
// watches a stop flag.
#pragma once

#include "KadrelTypes.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kadrel {

class FastSearch;

enum class MoveOutcome : std::uint8_t { Win = 0, Draw = 1, Loss = 2 };

// What a move leads to for the side that plays it.
struct MoveResult {
    MoveOutcome outcome = MoveOutcome::Draw;
    // For a win or a loss, the ply that completes the line, the move itself
    // being ply 1 (a win falls on an odd ply, a loss on an even one); 0 for a
    // draw. A win at ply q comes with the (q + 1) / 2-th move of the side
    // that plays, this one included.
    int ply = 0;

    friend bool operator==(const MoveResult&, const MoveResult&) = default;
};

// Whether the side that plays prefers `candidate` to `other`: a win to a
// draw, a draw to a loss, a sooner win, a later loss.
bool IsPreferred(const MoveResult& candidate, const MoveResult& other);

struct PositionAnalysis {
    // By board index (4x + y): the result of playing each Empty cell; nothing
    // for the other cells, and nothing at all on a board that holds a
    // completed line or has no Empty cell.
    std::array<std::optional<MoveResult>, CellCount> cells;
    // The move that perfect play chooses: among the cells of the best result,
    // the first in board-index order. -1 when no cell was analysed.
    int bestCell = -1;

    bool IsEmpty() const { return bestCell < 0; }
    // The result of bestCell; only when the analysis is not empty.
    const MoveResult& Best() const { return *cells[bestCell]; }
};

// The analysis of `board` with `side` to move: Cross (player 1) or Circle
// (player 2 or the computer); any other value raises std::invalid_argument.
PositionAnalysis AnalysePosition(const TBoard& board, CellValue side);

// The same with the table of `engine`, which a caller may keep between
// analyses. Raises EAbort when the stop that the engine watches is requested.
PositionAnalysis AnalysePosition(const TBoard& board, CellValue side, FastSearch& engine);

} // namespace kadrel
