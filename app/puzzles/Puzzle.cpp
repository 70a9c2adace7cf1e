/*
 * Proves puzzles sound, plays out their solutions, rates them and gives them an identity, all but
 * the last from the exact analysis of positions. CheckPuzzle follows every best defence
 * recursively, while SolutionOf and DifficultyOf share FollowSolution, which walks the single line
 * made of the first winning move and the first best defence. Both routes rely on WinningMoves and
 * BestDefences, and pass on the analysis that comes with a defence, so the solver's next position
 * is not searched twice.
 */
#include "Puzzle.h"

#include <algorithm>

namespace kadrel {

namespace {

// The board is taken by value, so the caller's stays as it was and each defence can be tried from
// the same position.
TBoard With(TBoard board, int cell, CellValue mark) {
    board[cell] = mark;
    return board;
}

// The cells whose result is the analysis's best, in board-index order.
std::vector<int> BestCells(const PositionAnalysis& analysis) {
    std::vector<int> cells;
    for (int cell = 0; cell < CellCount; ++cell)
        if (analysis.cells[cell] && *analysis.cells[cell] == analysis.Best())
            cells.push_back(cell);
    return cells;
}

// Checks the solver's turn `turn` with `movesLeft` moves to win, then the
// turns after each best defence; counts the turns in `check`.
void CheckTurn(const TBoard& board, CellValue solver, int movesLeft, int turn,
               const PositionAnalysis& analysis, FastSearch& engine, PuzzleCheck& check) {
    ++check.turnsChecked;
    const std::vector<int> winners = WinningMoves(analysis, movesLeft);
    // The list of winners shows a win that comes too late, the best result one that comes too
    // soon: with 3 moves left, a best win at ply 3 takes 2 moves and is WrongLength. This is
    // tested first, so it also names a turn that has several winners as well.
    if (winners.empty() || MovesToWin(analysis.Best()) != movesLeft)
        check.fault = PuzzleFault::WrongLength;
    else if (winners.size() > 1)
        check.fault = PuzzleFault::SeveralWinningMoves;
    if (!check.IsSound()) {
        check.turn = turn;
        check.position = board;
        return;
    }
    if (movesLeft == 1)
        return;
    const TBoard played = With(board, winners.front(), solver);
    for (const Defence& defence : BestDefences(played, OtherSide(solver), engine)) {
        CheckTurn(With(played, defence.cell, OtherSide(solver)), solver, movesLeft - 1, turn + 1,
                  defence.solverAfter, engine, check);
        // Stopping here keeps the turn and position of the first fault found; a later line would
        // overwrite them.
        if (!check.IsSound())
            return;
    }
}

// Calls visit(analysis, movesLeft) at each of the solver's turns of the
// solution, and puts on `line` the solver's move, then the defence's.
template <typename Visit>
void FollowSolution(const Puzzle& puzzle, FastSearch& engine, std::vector<PuzzleMove>& line,
                    Visit&& visit) {
    TBoard board = puzzle.board;
    PositionAnalysis analysis = AnalysePosition(board, puzzle.solver, engine);
    for (int movesLeft = puzzle.grade; movesLeft > 0; --movesLeft) {
        // Visited before the winners are looked at, so a turn without a winning move is still
        // reported to the visitor.
        visit(analysis, movesLeft);
        const std::vector<int> winners = WinningMoves(analysis, movesLeft);
        if (winners.empty())
            return;
        board[winners.front()] = puzzle.solver;
        line.push_back({winners.front(), puzzle.solver});
        // The solver's last move ends the line without a defence: grade 3 gives at most 5 moves, 3
        // of the solver's and 2 answers.
        if (movesLeft == 1)
            return;
        const std::vector<Defence> defences = BestDefences(board, OtherSide(puzzle.solver), engine);
        if (defences.empty())
            return;
        board[defences.front().cell] = OtherSide(puzzle.solver);
        line.push_back({defences.front().cell, OtherSide(puzzle.solver)});
        analysis = defences.front().solverAfter;
    }
}

} // namespace

int MovesToWin(const MoveResult& result) {
    // Plies count both sides' moves, and the mover has the odd ones: a win at ply 5 is its third
    // move, (5 + 1) / 2 = 3.
    return result.outcome == MoveOutcome::Win ? (result.ply + 1) / 2 : 0;
}

std::vector<int> WinningMoves(const PositionAnalysis& analysis, int moves) {
    std::vector<int> cells;
    for (int cell = 0; cell < CellCount; ++cell) {
        // Zero stands both for a cell without a result and for a move that does not win, hence the
        // test for more than 0 below.
        const int toWin = analysis.cells[cell] ? MovesToWin(*analysis.cells[cell]) : 0;
        if (toWin > 0 && toWin <= moves)
            cells.push_back(cell);
    }
    return cells;
}

std::vector<Defence> BestDefences(const TBoard& board, CellValue defender, FastSearch& engine) {
    const PositionAnalysis analysis = AnalysePosition(board, defender, engine);
    if (analysis.IsEmpty())
        return {};
    const MoveResult& best = analysis.Best();
    // A loss at ply q leaves the solver q / 2 moves, the one that completes
    // its line included.
    const int solverMoves = best.outcome == MoveOutcome::Loss ? best.ply / 2 : 0;
    std::vector<Defence> defences;
    // No position has more winners than cells, so the first candidate is always taken.
    std::size_t fewestWinners = CellCount;
    for (const int cell : BestCells(analysis)) {
        PositionAnalysis after =
            AnalysePosition(With(board, cell, defender), OtherSide(defender), engine);
        const std::size_t winners = WinningMoves(after, solverMoves).size();
        // A smaller count drops the defences gathered so far, an equal one joins them: counts of
        // 2, 1, 1 keep the second and third. When the best result is no loss, solverMoves is 0,
        // every count is 0 and all the best cells stay.
        if (winners < fewestWinners)
            defences.clear();
        if (winners <= fewestWinners) {
            fewestWinners = winners;
            defences.push_back({cell, after});
        }
    }
    return defences;
}

PuzzleCheck CheckPuzzle(const Puzzle& puzzle, FastSearch& engine) {
    // A game reaches the position, with the solver to move, and a move to
    // play: either side may have begun, as against the computer.
    if (EmptyCellCount(puzzle.board) == 0 ||
        !IsReachable(puzzle.board, puzzle.solver, FirstMovers::EitherSide))
        return {PuzzleFault::Unreachable, 1, puzzle.board, 0};
    PuzzleCheck check;
    CheckTurn(puzzle.board, puzzle.solver, puzzle.grade, 1,
              AnalysePosition(puzzle.board, puzzle.solver, engine), engine, check);
    return check;
}

std::vector<PuzzleMove> SolutionOf(const Puzzle& puzzle, FastSearch& engine) {
    std::vector<PuzzleMove> line;
    FollowSolution(puzzle, engine, line, [](const PositionAnalysis&, int) {});
    return line;
}

int DifficultyOf(const Puzzle& puzzle, FastSearch& engine) {
    int lookingGood = 0;
    std::vector<PuzzleMove> line;
    FollowSolution(puzzle, engine, line, [&](const PositionAnalysis& analysis, int movesLeft) {
        // With 2 moves left, a win in 3 and a move that leads to no winner each add one; a win in
        // 2 and a loss add nothing.
        for (const auto& result : analysis.cells)
            if (result && result->outcome != MoveOutcome::Loss &&
                (MovesToWin(*result) <= 0 || MovesToWin(*result) > movesLeft))
                ++lookingGood;
    });
    return lookingGood;
}

PuzzleId PositionCode(const TBoard& board, CellValue solver, const CellMap& map) {
    // Each cell's value in the number, indexed by CellValue.
    const bool swapped = solver == Circle;
    // The solver's mark gets 2 whichever colour it is, so swapping the colours together with the
    // solver leaves the code unchanged.
    const std::array<PuzzleId, CellValueCount> values = {0, 1, swapped ? 3u : 2u,
                                                         swapped ? 2u : 3u};
    PuzzleId code = 0;
    // Two bits a cell: a Forbidden cell that the map sends to 3 adds 1 << 6, or 64.
    for (int cell = 0; cell < CellCount; ++cell)
        code |= values[board[cell]] << (2 * map[cell]);
    return code;
}

PuzzleId IdOf(const Puzzle& puzzle) {
    // All bits set is the largest PuzzleId, so the first image's code replaces or equals it.
    PuzzleId least = ~PuzzleId{0};
    for (const CellMap& map : BoardSymmetries)
        least = std::min(least, PositionCode(puzzle.board, puzzle.solver, map));
    return least;
}

} // namespace kadrel
