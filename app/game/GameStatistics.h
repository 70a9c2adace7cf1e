// The record of results: how many games of each kind ended in each way, and
// the rules by which a game is counted. Plain C++: the window tells the
// recorder what happens to its games, and whoever keeps the counts (the
// statistics file) hears of every change.
//
// Several windows may keep their counts in one place (copies of the game
// started from the same folder). So the keeper is given the changes that
// this window made since the counts were last kept, never its whole table:
// it adds them to the counts as it finds them, and the window then shows
// what is kept, the results of the other windows included.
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
#include <utility>
#include <vector>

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
    // All the games of the kind: the sum of its four counts, which may be
    // above MaxResultCount.
    std::uint64_t GamesOf(GameKind kind) const;
    bool operator==(const StatisticsTable&) const = default;
};

// What a window changed in the counts since they were last kept: whether it
// cleared them ("Remettre à zéro"), and then by how much each count grew
// (a result counted) or shrank (a result withdrawn).
struct StatisticsChanges {
    bool cleared = false;
    std::array<std::array<std::int64_t, ResultColumnCount>, GameKindCount> added{};

    bool IsEmpty() const { return *this == StatisticsChanges{}; }
    bool operator==(const StatisticsChanges&) const = default;
};

// The counts with the changes made to them: cleared first when they were,
// then each count moved by its change, staying within 0 and MaxResultCount.
StatisticsTable WithChanges(const StatisticsTable& counts, const StatisticsChanges& changes);

class TGameRecorder {
public:
    // Keeps the changes made since the counts were last kept, by adding them
    // to the counts as they are kept now. Returns those counts, with the
    // changes in them, or none when the changes could not be kept: they then
    // wait, with the later ones, for the next time.
    using Keeper = std::function<std::optional<StatisticsTable>(const StatisticsChanges&)>;
    // Told after each change of the counts that Table() gives.
    using Listener = std::function<void()>;

    explicit TGameRecorder(const StatisticsTable& start = {}, Keeper keeper = {});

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
    // All counts to zero, those that other windows kept up to now too; the
    // game that has just ended is no longer in them.
    void Reset();
    // Takes the counts as they are kept now (other windows may have added
    // theirs); the changes that still wait are kept along.
    void Refresh();

    // The counts as this window knows them: those kept when they were last
    // kept or refreshed, with the changes that wait.
    const StatisticsTable& Table() const { return table_; }
    // The changes that wait to be kept.
    const StatisticsChanges& Waiting() const { return waiting_; }

    // Listens to the changes of Table() until StopListening is given the
    // number that this returns.
    int Listen(Listener listener);
    void StopListening(int listening);

private:
    enum class Phase : std::uint8_t { NoGame, Running, Over };

    void Finish(ResultColumn column);
    // The count moves by step (+1 or -1), in the table and in the changes
    // that wait.
    void AddToCount(GameKind kind, ResultColumn column, int step);
    // Asks the keeper to keep the changes that wait, and tells the listeners.
    void Changed();
    void Keep();
    void TellListeners();

    StatisticsTable table_;
    StatisticsChanges waiting_;
    Keeper keeper_;
    std::vector<std::pair<int, Listener>> listeners_;
    int lastListening_ = 0;
    Phase phase_ = Phase::NoGame;
    GameKind kind_ = TwoPlayersKind;
    bool moved_ = false;
    // Where the game that is Over was counted; none when it counted as nothing
    // or the counts were reset since.
    std::optional<ResultColumn> counted_;
};

} // namespace kadrel
