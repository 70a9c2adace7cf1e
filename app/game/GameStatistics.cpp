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
    StatisticsTable result = changes.cleared ? StatisticsTable{} : counts;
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
    : table_(start), keeper_(std::move(keeper)) {}

void TGameRecorder::GameBegan(GameKind kind) {
    if (phase_ == Phase::Running)
        Finish(Abandoned);
    phase_ = Phase::Running;
    kind_ = kind;
    moved_ = false;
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
    if (std::any_of(board.begin(), board.end(),
                    [](CellValue cell) { return cell == Cross || cell == Circle; }))
        MovePlayed();
}

bool TGameRecorder::WithdrawResult() {
    if (phase_ != Phase::Over)
        return false;
    phase_ = Phase::Running;
    if (counted_) {
        const ResultColumn column = *counted_;
        counted_.reset();
        // Another window's reset may have taken the result out already.
        if (table_.At(kind_, column) > 0) {
            AddToCount(kind_, column, -1);
            Changed();
        }
    }
    return true;
}

void TGameRecorder::Reset() {
    table_ = {};
    waiting_ = {};
    waiting_.cleared = true;
    counted_.reset();
    Changed();
}

void TGameRecorder::Refresh() {
    const StatisticsTable before = table_;
    Keep();
    if (table_ != before)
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
    if (table_.At(kind_, column) == MaxResultCount)
        return; // full: this game is not in the count, so no withdrawal takes it out
    AddToCount(kind_, column, +1);
    counted_ = column;
    Changed();
}

void TGameRecorder::AddToCount(GameKind kind, ResultColumn column, int step) {
    ResultCount& count = table_.counts[kind][column];
    count = step > 0 ? count + 1 : count - 1;
    waiting_.added[kind][column] += step;
}

void TGameRecorder::Changed() {
    Keep();
    TellListeners();
}

void TGameRecorder::Keep() {
    if (!keeper_)
        return;
    if (const std::optional<StatisticsTable> kept = keeper_(waiting_)) {
        table_ = *kept;
        waiting_ = {};
    }
}

void TGameRecorder::TellListeners() {
    // A copy: a listener may stop listening while it is told.
    const auto listeners = listeners_;
    for (const auto& [listening, listener] : listeners)
        listener();
}

} // namespace kadrel
