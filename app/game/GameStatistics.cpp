#include "GameStatistics.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>

namespace kadrel {

GameKind KindOfGame(int playerCount, int searchDepth) {
    if (playerCount == 2)
        return TwoPlayersKind;
    const auto level = std::find(LevelDepths.begin(), LevelDepths.end(), searchDepth);
    const std::ptrdiff_t index =
        std::min(level - LevelDepths.begin(), std::ptrdiff_t{LevelCount - 1});
    return 1 + static_cast<int>(index);
}

ResultCount StatisticsTable::GamesOf(GameKind kind) const {
    // Four counts of at most nine digits add up without overflow in 64 bits.
    const auto total = std::accumulate(counts[kind].begin(), counts[kind].end(), std::uint64_t(0));
    return static_cast<ResultCount>(std::min<std::uint64_t>(total, MaxResultCount));
}

TGameRecorder::TGameRecorder(const StatisticsTable& start, ChangeHandler changed)
    : table_(start), changed_(std::move(changed)) {}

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
        ResultCount& count = table_.counts[kind_][*counted_];
        count -= count > 0 ? 1 : 0;
        counted_.reset();
        Changed();
    }
    return true;
}

void TGameRecorder::Reset() {
    table_ = {};
    counted_.reset();
    Changed();
}

void TGameRecorder::Finish(ResultColumn column) {
    phase_ = Phase::Over;
    if (!moved_)
        return;
    ResultCount& count = table_.counts[kind_][column];
    if (count == MaxResultCount)
        return; // full: this game is not in the count, so no withdrawal takes it out
    ++count;
    counted_ = column;
    Changed();
}

void TGameRecorder::Changed() {
    if (changed_)
        changed_(table_);
}

} // namespace kadrel
