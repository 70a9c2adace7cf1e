// The coach: the exact analysis of a position (PositionAnalysis) turned into
// the marks that the board shows (CoachMarks.h): for each Empty cell a win of
// the side to move (in how many of its own moves), no winner, or a loss (in
// how many of the other side's moves); the advised cell is the first of the
// best.
#pragma once

#include "CoachMarks.h"
#include "FastSearch.h"
#include "KadrelTypes.h"
#include "PositionAnalysis.h"

#include <array>
#include <memory>
#include <optional>

namespace kadrel {

CoachMark MarkOf(const MoveResult& result);
std::array<CoachMark, CellCount> MarksOf(const PositionAnalysis& analysis);

// The side whose move the coach weighs in a state: player 1's cross or
// player 2's circle; none in the other states.
std::optional<CellValue> SideToMove(TurnState state);

// Analyses positions for the window, with one table kept from one position
// to the next. The worst position takes under a millisecond, so it runs on
// the main thread between two events.
class TCoach {
public:
    // The analysis for the side to move in `state`; empty when no player is
    // to move, or the game is over, or there is no memory for the table (the
    // coach then says nothing).
    PositionAnalysis Analyse(const TBoard& board, TurnState state);

private:
    // Made at the first analysis: a player who never asks pays nothing.
    std::unique_ptr<FastSearch> engine_;
};

} // namespace kadrel
