// An attempt at a puzzle, as the puzzles' window drives it: the player plays
// the solver's moves, the defence answers at once (Puzzle.h), and a move that
// no longer wins in time ends the attempt with what it leads to. The player
// may then try again, or watch the solution played move by move on the same
// board.
//
// Every judgement comes from the exact analysis of the position: at most a
// millisecond per move (bench/README.md), so the window asks between two
// events.
#pragma once

#include "FastSearch.h"
#include "KadrelTypes.h"
#include "PositionAnalysis.h"
#include "Puzzle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kadrel {

// What the attempt answers to a move of the player.
struct PuzzleAnswer {
    enum Kind : std::uint8_t {
        Refused = 0, // not the player's turn, or not an Empty cell: nothing changed
        Defended,    // the move wins in time; the defence answered at defenceCell
        Solved,      // the move completed the solver's line
        Wrong,       // the move no longer wins in time: the attempt is over
    };
    Kind kind = Refused;
    int defenceCell = -1;
    // Wrong: what the move leads to with perfect play (no winner, a win that
    // comes too late, or a loss).
    MoveResult result;

    friend bool operator==(const PuzzleAnswer&, const PuzzleAnswer&) = default;
};

class TPuzzleAttempt {
public:
    enum class Phase : std::uint8_t {
        Playing,  // the solver is to move
        Solved,   // the solver's line is completed
        Failed,   // a wrong move ended the attempt
        Solution, // the solution is being shown
    };

    // Makes the engine's table, once for every puzzle (std::bad_alloc when
    // there is no memory for it).
    TPuzzleAttempt();

    // A new puzzle, from its position.
    void Start(const Puzzle& puzzle);
    // The same puzzle again, from its position.
    void Retry();
    // The player's move on `cell` (a board index).
    PuzzleAnswer Play(int cell);

    // Shows the solution: the board goes back to the puzzle's position, and
    // each call of NextSolutionMove plays one more move of it.
    void ShowSolution();
    // Plays the next move of the solution and returns it; none when the whole
    // solution is on the board, or it is not being shown.
    std::optional<PuzzleMove> NextSolutionMove();

    const Puzzle& Current() const { return puzzle_; }
    const TBoard& Board() const { return board_; }
    Phase CurrentPhase() const { return phase_; }
    // The solver's moves left to complete its line in time.
    int MovesLeft() const { return movesLeft_; }
    // Whether a wrong move was played, or the solution shown, since Start:
    // a puzzle solved after that is not solved at the first try.
    bool HasFailed() const { return failed_; }

private:
    std::unique_ptr<FastSearch> engine_;
    Puzzle puzzle_;
    TBoard board_{};
    Phase phase_ = Phase::Playing;
    int movesLeft_ = 0;
    bool failed_ = false;
    // The solver's position, analysed: its moves' results.
    PositionAnalysis analysis_;
    std::vector<PuzzleMove> solution_;
    std::size_t solutionShown_ = 0;
};

} // namespace kadrel
