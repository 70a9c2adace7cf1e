// The record of results: how many games of each kind ended in each way, and
// the rules by which a game is counted. Plain C++: the window tells the
// recorder what happens to its games, and whoever keeps the counts (the
// statistics file) hears of every change.
//
// Several windows may keep their counts in one place (copies of the game
// started from the same folder). So a window never writes its own table over
// the kept one: at each change, the keeper hands it the counts as they are
// kept at that moment, it adds its changes to them, and the keeper keeps the
// result; the window then shows what is kept, the results of the other
// windows included. A change that could not be kept waits for the next one.
//
// Counting rules:
// - kinds of game: two players, and one player at each of the five levels;
// - a game counts once, by how it finally ended: won by player 1, won by the
//   other side (player 2 or the computer), drawn, or abandoned (ended by
//   "Terminer partie", a new game, a restart or the closing of the window);
// - a game in which no move was played counts as nothing, however it ends;
// - a finished game can be reopened (undo): its result is withdrawn, and it
//   counts again when it ends or is abandoned;
// - "Remettre à zéro" clears every result counted before it, in every
//   window: reopening a game counted before it takes nothing out.
//
// Several windows thus count what one record would have counted had it seen
// all their events in turn. For that the kept counts carry their generation,
// the number of resets they went through: a window that finds another
// generation than the one it last saw knows that what it counted before was
// cleared, and drops its withdrawals and its waiting changes from before. A
// reset that cannot be kept at once (the lock held too long, a full disk)
// waits with the counts it was asked to clear, as they were kept then: when
// it is kept, the results counted since stay.
#pragma once

#include "KadrelTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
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

// A count stops growing at this value instead of wrapping.
using ResultCount = std::uint32_t;
constexpr ResultCount MaxResultCount = std::numeric_limits<ResultCount>::max();

struct StatisticsTable {
    std::array<std::array<ResultCount, ResultColumnCount>, GameKindCount> counts{};
    // The generation of the counts: how many times they were cleared
    // ("Remettre à zéro"), by any window. It only tells one generation from
    // another, so it may wrap.
    std::uint32_t resets = 0;

    ResultCount At(GameKind kind, ResultColumn column) const { return counts[kind][column]; }
    // All the games of the kind: the sum of its four counts, which may be
    // above MaxResultCount.
    std::uint64_t GamesOf(GameKind kind) const;
    // The games of the kind played to their end: won by either side or drawn.
    std::uint64_t FinishedGamesOf(GameKind kind) const {
        return GamesOf(kind) - At(kind, Abandoned);
    }
    bool operator==(const StatisticsTable&) const = default;
};

// What a window changed in the counts that it has not kept yet: a reset, and
// then by how much each count grew (a result counted) or shrank (a result
// withdrawn).
struct StatisticsChanges {
    // A reset that waits: the counts it clears, as they were kept when the
    // player asked for it (their generation included).
    std::optional<StatisticsTable> cleared;
    std::array<std::array<std::int64_t, ResultColumnCount>, GameKindCount> added{};

    bool IsEmpty() const { return *this == StatisticsChanges{}; }
    bool operator==(const StatisticsChanges&) const = default;
};

// The counts with the changes made to them. A reset takes out the counts it
// clears, when they are still of the same generation (else another reset
// cleared them since), and begins the next generation: what was counted since
// it was asked for stays. Then each count moves by its change, staying within
// 0 and MaxResultCount.
StatisticsTable WithChanges(const StatisticsTable& counts, const StatisticsChanges& changes);

class TGameRecorder {
public:
    // Gives the counts to keep: the counts kept now, with this window's
    // changes in them. keptNow is none where no counts are kept (a missing or
    // damaged file): the counts then go on from those this window last saw.
    using Update = std::function<StatisticsTable(const std::optional<StatisticsTable>& keptNow)>;
    // Keeps the counts: reads them as they are kept now, when it can, hands
    // them to update, and keeps what update gives back. Returns whether it was
    // kept; when not, the changes wait for the next time. `news` tells that a
    // change is among them that was never handed over before (a refresh
    // brings none), so that a failure is told once for each result.
    using Keeper = std::function<bool(const Update& update, bool news)>;
    // Told after each change of the counts that Table() gives.
    using Listener = std::function<void()>;

    explicit TGameRecorder(const StatisticsTable& start = {}, Keeper keeper = {});

    // A new game of that kind: a running game with a move is abandoned.
    void GameBegan(GameKind kind);
    // A game that is not counted began (one replayed from a position, which
    // did not start from an empty board): a running game with a move is
    // abandoned, and nothing of the new one is counted.
    void UncountedGameBegan();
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

    // The counts as this window knows them: those it last saw kept, with the
    // changes that wait.
    StatisticsTable Table() const { return WithChanges(kept_, waiting_); }
    // The changes that wait to be kept.
    const StatisticsChanges& Waiting() const { return waiting_; }

    // Listens to the changes of Table() until StopListening is given the
    // number that this returns.
    int Listen(Listener listener);
    void StopListening(int listening);

private:
    enum class Phase : std::uint8_t { NoGame, Running, Over };
    // A change made now, to the counts as they are kept now (or as this window
    // last saw them, when they cannot be read).
    using Change = std::function<void(const StatisticsTable& keptNow)>;

    void Finish(ResultColumn column);
    // Makes the change, keeps it with those that wait, and tells the
    // listeners.
    void Changed(const Change& change);
    void Keep(const Change& change, bool news);
    // The counts as they are kept now, seen by this window.
    void See(const StatisticsTable& keptNow);
    void TellListeners();

    StatisticsTable kept_; // the counts as this window last saw them kept
    StatisticsChanges waiting_;
    Keeper keeper_;
    std::vector<std::pair<int, Listener>> listeners_;
    int lastListening_ = 0;
    Phase phase_ = Phase::NoGame;
    GameKind kind_ = TwoPlayersKind;
    bool moved_ = false;
    // Where the game that is Over was counted; none when it counted as nothing
    // or the counts were cleared since.
    std::optional<ResultColumn> counted_;
};

} // namespace kadrel
