// The record of results: how many games of each kind ended in each way, and
// the rules by which a game is counted. Plain C++: the window tells the
// recorder what happens to its games, and whoever keeps the counts (the
// statistics file) hears of every change.
//
// Counting rules:
// - kinds of game: two players, and one player at each of the five levels;
// - a game counts once, by how it finally ended: won by player 1, won by the
//   other side (player 2 or the computer), drawn, or abandoned (ended by
//   "Terminer partie", a new game, a restart or the closing of the window);
// - a game in which no move was played counts as nothing, however it ends;
// - a finished game can be reopened (undo): its result is withdrawn, and it
//   counts again when it ends or is abandoned.
#pragma once

#include "KadrelTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace kadrel {

// The kinds of game counted apart: 0 two players, 1 to LevelCount one player
// at that level.
using GameKind = int;
constexpr GameKind TwoPlayersKind = 0;
constexpr int GameKindCount = 1 + LevelCount;

// The kind of the game that PlayerCount and SearchDepth describe; a depth of
// no level counts as the deepest level.
GameKind KindOfGame(int playerCount, int searchDepth);

// How a game ended, as counted: the columns of the record.
enum ResultColumn : std::uint8_t { WonByPlayer1 = 0, WonByOpponent = 1, Drawn = 2, Abandoned = 3 };
constexpr int ResultColumnCount = 4;

// The column of each end of a game, indexed by Outcome: "Terminer partie"
// ends a game as Cancelled.
constexpr std::array<ResultColumn, OutcomeCount> OutcomeColumns = {WonByPlayer1, WonByOpponent,
                                                                   WonByOpponent, Abandoned, Drawn};

// A count stops growing at this value (nine digits) instead of wrapping.
using ResultCount = std::uint32_t;
constexpr ResultCount MaxResultCount = 999'999'999;

struct StatisticsTable {
    std::array<std::array<ResultCount, ResultColumnCount>, GameKindCount> counts{};

    ResultCount At(GameKind kind, ResultColumn column) const { return counts[kind][column]; }
    ResultCount GamesOf(GameKind kind) const;
    bool operator==(const StatisticsTable&) const = default;
};

class TGameRecorder {
public:
    // Called with the new counts after each change, to keep them.
    using ChangeHandler = std::function<void(const StatisticsTable&)>;

    explicit TGameRecorder(const StatisticsTable& start = {}, ChangeHandler changed = {});

    // A new game of that kind: a running game with a move is abandoned.
    void GameBegan(GameKind kind);
    void MovePlayed();
    // The running game reached a position: a mark on the board means that a
    // move was played.
    void PositionReached(const TBoard& board);
    // The game ended with the outcome (Cancelled: abandoned by "Terminer
    // partie" or by closing the window); nothing happens when no game runs.
    void GameEnded(Outcome outcome);
    // Reopens the game that has just ended: its counted result is taken back,
    // and the game runs again. False when no ended game can be reopened (none
    // has ended since the last new game began).
    bool WithdrawResult();
    // All counts to zero; the game that has just ended is no longer in them.
    void Reset();

    const StatisticsTable& Table() const { return table_; }

private:
    enum class Phase : std::uint8_t { NoGame, Running, Over };

    void Finish(ResultColumn column);
    void Changed();

    StatisticsTable table_;
    ChangeHandler changed_;
    Phase phase_ = Phase::NoGame;
    GameKind kind_ = TwoPlayersKind;
    bool moved_ = false;
    // Where the game that is Over was counted; none when it counted as nothing
    // or the counts were reset since.
    std::optional<ResultColumn> counted_;
};

} // namespace kadrel
