/*
 * Turns the integer scores that the fast search gives the Empty cells into an outcome and a ply,
 * then picks the best cell. The choice goes through IsBetter, with the mover cast as the computer,
 * so the coach and the reference search share one order of preference.
 */
#include "PositionAnalysis.h"

#include "FastSearch.h"
#include "MoveSearch.h"

#include <stdexcept>

namespace kadrel {

namespace {

MoveResult ResultOfScore(int score) {
    // Undoes the WinBase encoding: a score of 61 is a win at ply 64 - 61 = 3, and -60 a loss at
    // ply 64 - 60 = 4.
    if (score > 0)
        return {MoveOutcome::Win, FastSearch::WinBase - score};
    if (score < 0)
        return {MoveOutcome::Loss, FastSearch::WinBase + score};
    return {MoveOutcome::Draw, 0};
}

// The same result as the search values it, for the computer as the side
// that plays.
SearchResult AsComputerResult(const MoveResult& result) {
    constexpr Outcome Outcomes[] = {ComputerWon, NoWinner, Player1Won}; // by MoveOutcome
    return {Outcomes[static_cast<int>(result.outcome)], result.ply};
}

} // namespace

bool IsPreferred(const MoveResult& candidate, const MoveResult& other) {
    return IsBetter(AsComputerResult(candidate), AsComputerResult(other), ComputerTurn);
}

PositionAnalysis AnalysePosition(const TBoard& board, CellValue side) {
    FastSearch engine;
    return AnalysePosition(board, side, engine);
}

PositionAnalysis AnalysePosition(const TBoard& board, CellValue side, FastSearch& engine) {
    if (!IsMark(side))
        throw std::invalid_argument("the side to move must be Cross or Circle");
    PositionAnalysis analysis;
    FastSearch::MoveScores scores{};
    if (!engine.ScoreEveryMove(board, side, scores))
        return analysis;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (board[cell] != Empty)
            continue;
        analysis.cells[cell] = ResultOfScore(scores[cell]);
        // The bestCell test must come first, as Best() reads cells[bestCell]. An equal result does
        // not replace the best, so the lowest index wins ties.
        if (analysis.bestCell < 0 || IsPreferred(*analysis.cells[cell], analysis.Best()))
            analysis.bestCell = cell;
    }
    return analysis;
}

} // namespace kadrel
