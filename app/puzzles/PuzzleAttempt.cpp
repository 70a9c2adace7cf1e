/*
 * Runs one player's attempt as a small state machine over a board, its phase and the analysis of
 * the solver's position. Start or Retry sets all three; Play judges a move from the stored
 * analysis, then stores the one that comes with the defence, ready for the next move.
 */
#include "PuzzleAttempt.h"

namespace kadrel {

TPuzzleAttempt::TPuzzleAttempt() : engine_(std::make_unique<FastSearch>()) {}

void TPuzzleAttempt::Start(const Puzzle& puzzle) {
    puzzle_ = puzzle;
    failed_ = false;
    // Retry leaves failed_ alone, so a second try still counts as one; clearing it is left to
    // Start.
    Retry();
}

void TPuzzleAttempt::Retry() {
    board_ = puzzle_.board;
    phase_ = Phase::Playing;
    movesLeft_ = puzzle_.grade;
    analysis_ = AnalysePosition(board_, puzzle_.solver, *engine_);
    solution_.clear();
    solutionShown_ = 0;
}

PuzzleAnswer TPuzzleAttempt::Play(int cell) {
    if (phase_ != Phase::Playing || cell < 0 || cell >= CellCount || !analysis_.cells[cell])
        return {};
    const MoveResult result = *analysis_.cells[cell];
    board_[cell] = puzzle_.solver;
    const int toWin = MovesToWin(result);
    // With 2 moves left, a win that takes 3 is as wrong as a loss.
    if (toWin == 0 || toWin > movesLeft_) {
        phase_ = Phase::Failed;
        failed_ = true;
        return {PuzzleAnswer::Wrong, -1, result};
    }
    if (result.ply == 1) {
        phase_ = Phase::Solved;
        movesLeft_ = 0;
        return {PuzzleAnswer::Solved, -1, result};
    }
    // A win that is not at once leaves the other side a move.
    const std::vector<Defence> defences = BestDefences(board_, OtherSide(puzzle_.solver), *engine_);
    board_[defences.front().cell] = OtherSide(puzzle_.solver);
    analysis_ = defences.front().solverAfter;
    --movesLeft_;
    return {PuzzleAnswer::Defended, defences.front().cell, {}};
}

void TPuzzleAttempt::ShowSolution() {
    // Retry must come first: it sets the phase to Playing and clears the solution, which would
    // undo the lines below.
    Retry();
    failed_ = true;
    phase_ = Phase::Solution;
    solution_ = SolutionOf(puzzle_, *engine_);
}

std::optional<PuzzleMove> TPuzzleAttempt::NextSolutionMove() {
    if (phase_ != Phase::Solution || solutionShown_ >= solution_.size())
        return std::nullopt;
    const PuzzleMove move = solution_[solutionShown_++];
    board_[move.cell] = move.mark;
    return move;
}

} // namespace kadrel
