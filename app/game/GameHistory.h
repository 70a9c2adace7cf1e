// The history of one game, for undo and redo: every position the game went
// through, from its start to its end, with whose turn it was. Undo goes back
// to the last position where a player was to act, redo forward to the next
// one (or to the end of the game); a new move drops what was undone.
//
// It knows nothing of the window: it records each position the game settles
// in, and the game flow applies the positions that undo and redo hand back.
// Its positions make the record of the game (GameRecord.h), and a record's
// positions are given the same way for its review.
#pragma once

#include "GameRecord.h"
#include "KadrelTypes.h"

#include <QDate>

#include <optional>
#include <vector>

namespace kadrel {

// A position of the game: the board, the state, and for a game that has
// ended (state NoGame) how it ended.
struct GamePoint {
    TBoard board{};
    TurnState state = NoGame;
    Outcome outcome = NoWinner;

    friend bool operator==(const GamePoint&, const GamePoint&) = default;
};

class GameHistory {
public:
    // Forgets everything: a new game, a restart, a game cancelled.
    void Clear();

    // The game has reached this position: it follows the current one, and
    // whatever had been undone is forgotten. The position the history is at
    // changes nothing: undo and redo take the game there, and the game then
    // tells it like any other. Nor does an end (state NoGame) with nothing
    // before it: before the first game, or after one was abandoned, there is
    // nothing to take back.
    void Record(const GamePoint& point);

    // The position undo returns to: the last one before the current where a
    // player (not the computer) was to act, or the hand-made setup was going
    // on. None when there is none, as at the start of the game; and the
    // computer's opening move is never taken back alone, so once it is
    // played undo goes no further back, whether the setup came before it or
    // not.
    std::optional<GamePoint> UndoTarget() const;
    // The position redo goes to: the next one where a player is to act, or
    // the end of the game, or else the last one recorded (the computer's
    // turn whose search an undo cancelled). None when nothing was undone.
    std::optional<GamePoint> RedoTarget() const;

    // Go to the target (a target must exist) and return it.
    GamePoint Undo();
    GamePoint Redo();

    bool CanUndo() const { return UndoTarget().has_value(); }
    bool CanRedo() const { return RedoTarget().has_value(); }

    // The position the game is at, if any was recorded.
    std::optional<GamePoint> Current() const;
    // The positions from the first one recorded to the one the game is at:
    // the game as it stands, without what was undone (its record is made
    // from them).
    std::vector<GamePoint> Line() const;
    // The position recorded just before the current one, if any.
    std::optional<GamePoint> Previous() const;

private:
    std::optional<std::size_t> UndoIndex() const;
    std::optional<std::size_t> RedoIndex() const;

    std::vector<GamePoint> points_;
    std::size_t current_ = 0; // index into points_, when it is not empty
};

// Whether a player (or the hand-made setup) acts in this position, rather
// than the computer: where undo may stop.
bool IsPlayersPoint(const GamePoint& point);

// The positions of a legal game: the one before each move, with its mover to
// play, then the one after the last move (the game over, or the next mover
// to play). The review and "Rejouer à partir d'ici" start from them.
std::vector<GamePoint> GamePoints(const GameRecord& record);

// The record of a game from the positions it went through, as the window
// announces them: any hand-made setup first, then the position where play
// began, one move at a time, and the end if the game is over. None when the
// positions are no legal game.
std::optional<GameRecord> RecordOfPoints(const std::vector<GamePoint>& points,
                                         const GamePlayers& players, const QDate& date);

} // namespace kadrel
