#include "GameStatistics.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace kadrel {

GameKind KindOfGame(int playerCount, int searchDepth) {
    if (playerCount == 2)
        return TwoPlayersKind;
    const auto level = std::find(LevelDepths.begin(), LevelDepths.end(), searchDepth);
    const std::ptrdiff_t index =
        std::min(level - LevelDepths.begin(), std::ptrdiff_t{LevelCount - 1});
    return 1 + static_cast<int>(index);
}

std::uint64_t StatisticsTable::GamesOf(GameKind kind) const {
    // Four counts of at most nine digits add up without overflow in 64 bits.
    return std::accumulate(counts[kind].begin(), counts[kind].end(), std::uint64_t(0));
}

StatisticsTable WithChanges(const StatisticsTable& counts, const StatisticsChanges& changes) {
    StatisticsTable result = counts;
    const std::optional<StatisticsTable>& cleared = changes.cleared;
    if (cleared && cleared->resets == counts.resets) {
        for (GameKind kind = 0; kind < GameKindCount; ++kind)
            for (int column = 0; column < ResultColumnCount; ++column)
                result.counts[kind][column] -=
                    std::min(result.counts[kind][column], cleared->counts[kind][column]);
        ++result.resets;
    }
    for (GameKind kind = 0; kind < GameKindCount; ++kind) {
        for (int column = 0; column < ResultColumnCount; ++column) {
            ResultCount& count = result.counts[kind][column];
            const std::int64_t moved = std::int64_t{count} + changes.added[kind][column];
            count = static_cast<ResultCount>(std::clamp<std::int64_t>(moved, 0, MaxResultCount));
        }
    }
    return result;
}

TGameRecorder::TGameRecorder(const StatisticsTable& start, Keeper keeper)
    : kept_(start), keeper_(std::move(keeper)) {}

void TGameRecorder::GameBegan(GameKind kind) {
    if (phase_ == Phase::Running)
        Finish(Abandoned);
    phase_ = Phase::Running;
    kind_ = kind;
    moved_ = false;
    counted_.reset();
}

void TGameRecorder::UncountedGameBegan() {
    if (phase_ == Phase::Running)
        Finish(Abandoned);
    phase_ = Phase::NoGame;
    counted_.reset();
}

void TGameRecorder::MovePlayed() {
    if (phase_ == Phase::Running)
        moved_ = true;
}

void TGameRecorder::GameEnded(Outcome outcome) {
    if (phase_ == Phase::Running)
        Finish(OutcomeColumns[outcome]);
}

void TGameRecorder::PositionReached(const TBoard& board) {
    if (std::any_of(board.begin(), board.end(), IsMark))
        MovePlayed();
}

bool TGameRecorder::WithdrawResult() {
    if (phase_ != Phase::Over)
        return false;
    phase_ = Phase::Running;
    if (counted_) {
        // Taken out of the generation the result was counted in, which is
        // the one this window last saw: when the counts kept now are of
        // another, a reset took the result out already, and this goes with
        // the other changes from before it.
        --waiting_.added[kind_][*counted_];
        counted_.reset();
        Changed({});
    }
    return true;
}

void TGameRecorder::Reset() {
    counted_.reset();
    Changed([this](const StatisticsTable& keptNow) {
        // What this window counted and did not keep yet goes too.
        waiting_ = {};
        waiting_.cleared = keptNow;
    });
}

void TGameRecorder::Refresh() {
    const StatisticsTable before = Table();
    Keep({}, false);
    if (Table() != before)
        TellListeners();
}

int TGameRecorder::Listen(Listener listener) {
    listeners_.emplace_back(++lastListening_, std::move(listener));
    return lastListening_;
}

void TGameRecorder::StopListening(int listening) {
    std::erase_if(listeners_, [listening](const auto& entry) { return entry.first == listening; });
}

void TGameRecorder::Finish(ResultColumn column) {
    phase_ = Phase::Over;
    if (!moved_)
        return;
    if (Table().At(kind_, column) == MaxResultCount)
        return; // full: this game is not in the count, so no withdrawal takes it out
    const GameKind kind = kind_;
    // Counted now: in the generation of the counts kept now, whichever it is.
    Changed([this, kind, column](const StatisticsTable&) { ++waiting_.added[kind][column]; });
    counted_ = column;
}

void TGameRecorder::Changed(const Change& change) {
    Keep(change, true);
    TellListeners();
}

void TGameRecorder::Keep(const Change& change, bool news) {
    bool made = false;
    const auto update = [&](const std::optional<StatisticsTable>& keptNow) {
        See(keptNow.value_or(kept_));
        if (change && !made)
            change(kept_);
        made = true;
        return Table();
    };
    const bool kept = keeper_ && keeper_(update, news);
    if (change && !made)
        change(kept_); // the counts could not be read: as this window last saw them
    if (kept) {
        kept_ = Table();
        waiting_ = {};
    }
}

void TGameRecorder::See(const StatisticsTable& keptNow) {
    if (keptNow.resets != kept_.resets) {
        // Another window cleared the counts since this one last saw them:
        // whatever this window changed before went with them.
        waiting_ = {};
        counted_.reset();
    }
    kept_ = keptNow;
}

void TGameRecorder::TellListeners() {
    // A copy: a listener may stop listening while it is told.
    const auto listeners = listeners_;
    for (const auto& [listening, listener] : listeners)
        listener();
}

} // namespace kadrel
