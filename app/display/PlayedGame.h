// The game being played, or the last one that ended, as the main window's
// additions know it from its events: the positions it went through (the
// history that undo and redo walk), who plays it, and the move of a reviewed
// game that it was replayed from. A game that was abandoned, or whose options
// changed after its end, is over for good: nothing of it is kept.
//
// This is where a game is known whole: its record (to save, to review, or to
// keep among the games played) is made here, with the players it began with.
#pragma once

#include "GameHistory.h"
#include "GameRecord.h"
#include "GameScreen.h"
#include "PlayMarks.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kadrel {

class TPlayedGame {
public:
    // The window's events (TFormMain's signals of the same names).
    void GameBegan(const GameStart& start);
    void PositionChanged(const GamePoint& position);
    void GameEnded(Outcome outcome);
    // The game is over for good: an ended game can no longer be reopened
    // (its options changed), and an abandoned one leaves nothing.
    void Forget();

    // The positions, for undo and redo.
    GameHistory& History() { return history_; }
    const GameHistory& History() const { return history_; }

    // The record of the game as it stands, played on `date`: none before a
    // move of play can be told (the hand-made setup), or once it is over for
    // good.
    std::optional<GameRecord> Record(const QDate& date) const;
    // Where a replay comes from ("Reprise au coup 5"), while the screen shows
    // its first position with a side to move; none otherwise.
    std::optional<QString> ReplayOriginOn(const GameScreen& screen) const;
    // The marks of play of the position shown.
    PlayMarks MarksOf(const GamePoint& shown) const;

private:
    GameHistory history_;
    GamePlayers players_;
    std::optional<int> replayedMove_;
};

} // namespace kadrel
