// Puzzles: positions where the side to move, the solver, wins by force, with
// a single winning move at each of its turns. The exact engine
// (PositionAnalysis.h) proves it.
//
// A puzzle "en N" (its grade): the solver wins with its N-th move whatever
// the other side does, and not sooner against the defence.
//
// The defence: the other side's answer is one of the moves that hold out
// longest. They are, in this order of preference:
//   1. the latest loss (the solver's line comes as late as it can);
//   2. among those, the moves that leave the solver the fewest moves that
//      still win in time: a defender blocks what it can. Without this rule,
//      after a fork every move would hold out as long as a block (each loses
//      at the next move), and a move that ignores the fork would leave the
//      solver two winning moves;
//   3. among those, the first by board index: the defence the game plays.
// The best defences are all the moves equal under rules 1 and 2.
//
// Sound: the position can arise in a game, the solver wins in N and not
// sooner, and at each of its turns exactly one move still wins within the
// moves left, whichever best defence came before it (each one is checked,
// not only the one the game plays).
#pragma once

#include "FastSearch.h"
#include "KadrelTypes.h"
#include "PositionAnalysis.h"

#include <cstdint>
#include <vector>

namespace kadrel {

// The longest grade there is: a sound puzzle wins in at most six moves. A win
// in N moves takes 2N - 1 plies, so a win in 7 needs 13 Empty cells, and a
// win in 8 needs 15: kadrel-puzzles --longest runs through every position
// with at most three cells that are not Empty, and finds a win in 7 from one
// position only (up to symmetry and colours): two Forbidden cells and the
// other side's mark in a corner, a win that fills the board, but where two
// moves win at the solver's third turn. The generator finds every sound
// puzzle in 6 (PuzzleGenerator.h): 34 of them.
constexpr int LongestGrade = 6;

struct Puzzle {
    TBoard board{};
    CellValue solver = Cross; // the side to move: Cross or Circle
    int grade = 1;            // the solver's moves to its line, this one included

    friend bool operator==(const Puzzle&, const Puzzle&) = default;
};

// A move of a puzzle's line: the cell and the mark put on it.
struct PuzzleMove {
    int cell = -1;
    CellValue mark = Empty;

    friend bool operator==(const PuzzleMove&, const PuzzleMove&) = default;
};

// In how many of its own moves a move wins (the move itself counted); 0 when
// it does not win.
int MovesToWin(const MoveResult& result);

// The cells whose move wins within `moves` moves of the side that plays, in
// board-index order.
std::vector<int> WinningMoves(const PositionAnalysis& analysis, int moves);

// One of the best defences, with the analysis of the solver's position that
// it leaves (the solver's next turn).
struct Defence {
    int cell = -1;
    PositionAnalysis solverAfter;
};

// The best defences of `defender` on `board`, in board-index order: the first
// is the defence the game plays. Empty when the defender has no move.
std::vector<Defence> BestDefences(const TBoard& board, CellValue defender, FastSearch& engine);

// What a check finds.
enum class PuzzleFault : std::uint8_t {
    None = 0,
    Unreachable,         // no game reaches the position with the solver to move and a move left
    WrongLength,         // the solver does not win in exactly the grade's moves
    SeveralWinningMoves, // at one of the solver's turns, two moves or more win in time
};

struct PuzzleCheck {
    PuzzleFault fault = PuzzleFault::None;
    int turn = 0;      // the solver's turn (1 the first) where the fault is
    TBoard position{}; // the position of that turn
    // The solver's turns the proof went through, one per line of best
    // defences: all of them for a sound puzzle.
    int turnsChecked = 0;

    bool IsSound() const { return fault == PuzzleFault::None; }
};

// Proves the puzzle sound, or says where it is not.
PuzzleCheck CheckPuzzle(const Puzzle& puzzle, FastSearch& engine);

// The solution: the solver's winning moves and the defence's answers, in turn,
// from the puzzle's position to the solver's line.
std::vector<PuzzleMove> SolutionOf(const Puzzle& puzzle, FastSearch& engine);

// How hard the puzzle is: the moves that look good but fail, summed over the
// solver's turns of the solution. A move looks good when it does not lose: it
// leads to no winner, or to a win that comes too late.
int DifficultyOf(const Puzzle& puzzle, FastSearch& engine);

// A puzzle's identity: the same for the puzzle turned or mirrored, and with
// the colours swapped, so that progress outlives a set made again. The
// position as a number, two bits a cell (Empty 0, Forbidden 1, the solver's
// mark 2, the other mark 3) with cell i at bits 2i, taken at the least of its
// eight symmetric images.
using PuzzleId = std::uint32_t;
PuzzleId IdOf(const Puzzle& puzzle);
// That number for one image of the board, cell i going to map[i].
PuzzleId PositionCode(const TBoard& board, CellValue solver, const CellMap& map);

} // namespace kadrel
