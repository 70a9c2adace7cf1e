/*
 * Turns the exact analysis of a position into board marks: TCoach::Analyse searches for the side
 * to move, and MarksOf passes each analysed cell through MarkOf.
 */
#include "Coach.h"

#include <new>

namespace kadrel {

// Plies become the winning side's own moves: a win at ply 3 gives (3 + 1) / 2 = 2, a loss at ply 4
// gives 4 / 2 = 2.
CoachMark MarkOf(const MoveResult& result) {
    switch (result.outcome) {
    case MoveOutcome::Win:
        return {CoachMark::Win, (result.ply + 1) / 2};
    case MoveOutcome::Loss:
        return {CoachMark::Loss, result.ply / 2};
    case MoveOutcome::Draw:
        break;
    }
    return {CoachMark::Draw, 0};
}

std::array<CoachMark, CellCount> MarksOf(const PositionAnalysis& analysis) {
    std::array<CoachMark, CellCount> marks{};
    for (int cell = 0; cell < CellCount; ++cell)
        if (analysis.cells[cell])
            marks[cell] = MarkOf(*analysis.cells[cell]);
    return marks;
}

std::optional<CellValue> SideToMove(TurnState state) {
    if (state == Player1Turn || state == Player2Turn)
        return StateMarks[state];
    return std::nullopt;
}

PositionAnalysis TCoach::Analyse(const TBoard& board, TurnState state) {
    const std::optional<CellValue> side = SideToMove(state);
    if (!side)
        return {};
    // If making the table runs out of memory, engine_ stays null and the next call tries again.
    try {
        if (!engine_)
            engine_ = std::make_unique<FastSearch>();
        return AnalysePosition(board, *side, *engine_);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

} // namespace kadrel
