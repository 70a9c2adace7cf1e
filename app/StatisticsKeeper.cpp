/*
 * Passes the window's game events to a single recorder, which does the counting. The box borrows
 * that same recorder to show the counts. Open replaces the recorder held since construction, so it
 * has to run before the first game and before Recorder() is handed out.
 */
#include "StatisticsKeeper.h"

#include "StatisticsDialog.h"
#include "StatisticsFile.h"

namespace kadrel {

TStatisticsKeeper::TStatisticsKeeper(const QString& directory, QObject* parent)
    : QObject(parent), directory_(directory) {}

void TStatisticsKeeper::Open() {
    if (directory_.isEmpty())
        return;
    KeptStatistics kept =
        KeepStatistics(StatisticsFilePath(directory_),
                       [this](const QString& notice) { emit noticeGiven(notice); });
    recorder_ = std::move(kept.recorder);
    if (!kept.notice.isEmpty())
        emit noticeGiven(kept.notice);
}

void TStatisticsKeeper::GameBegan(const GameStart& start) {
    // The test is whether a move is given, not its value, so a replay from move 0 is still a
    // replay.
    if (start.replayedMove)
        recorder_->UncountedGameBegan();
    else
        recorder_->GameBegan(KindOfGame(start.players.count, start.players.SearchDepth()));
}

void TStatisticsKeeper::PositionChanged(const GamePoint& position) {
    recorder_->PositionReached(position.board);
}

void TStatisticsKeeper::GameEnded(Outcome outcome) {
    recorder_->GameEnded(outcome);
}

void TStatisticsKeeper::GameReopened() {
    recorder_->WithdrawResult();
}

void TStatisticsKeeper::ShowBox(QWidget* window) {
    TStatisticsDialog dialog(*recorder_, window);
    dialog.exec();
}

} // namespace kadrel
