// The game being played, or the last one that ended, as the main window's
// additions know it from its events: the positions it went through (the
// history that undo and redo walk), who plays it, and the move of a reviewed
// game that it was replayed from. A game that was abandoned, or whose options
// changed after its end, is over for good: nothing of it is kept.
//
// This is where a game is known whole: its record (to save, to review, or to
// keep among the games played) is made here, with the players it began with,
// and the end of each game with a move is told once as a GameOver, whichever
// way it ended.
#pragma once

#include "GameHistory.h"
#include "GameRecord.h"
#include "GameScreen.h"
#include "PlayMarks.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kadrel {

// A game of the window that is over with at least one move played: played
// to its end, or abandoned (by a new game, a restart or a replay while it
// ran, by "Terminer partie", or with the window closed).
struct GameOver {
    // The whole game; its outcome is Cancelled when it was abandoned.
    GameRecord record;
    // The game's number in this window's run, from 1. A game that undo
    // reopened and that ends anew is told again with the same number: what
    // was kept of its first end is to be replaced.
    int number = 0;
    // The move of a reviewed game that it was replayed from; none for a game
    // that began on an empty board.
    std::optional<int> replayedMove;
};

class TPlayedGame {
public:
    // The window's events (TFormMain's signals of the same names). A game
    // that began while the one before still ran abandons that one, and a
    // game that ends, either way, is over: each tells it when the game over
    // had a move.
    std::optional<GameOver> GameBegan(const GameStart& start);
    void PositionChanged(const GamePoint& position);
    std::optional<GameOver> GameEnded(Outcome outcome);
    // Undo reopened the game that was over: the number of the game whose end
    // is withdrawn, if it was told.
    std::optional<int> GameReopened();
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
    // The game as it is over now, with that outcome, if a move was played.
    std::optional<GameOver> OverWith(Outcome outcome) const;

    GameHistory history_;
    GamePlayers players_;
    std::optional<int> replayedMove_;
    int number_ = 0;        // the number of the game that began last
    bool running_ = false;  // it began and has not ended
    bool toldOver_ = false; // its end was told, with a move
};

} // namespace kadrel
