// The record of results of the games played in the main window (GameStatistics.h),
// kept in "Kadrel.stats" beside "Kadrel.ini" (StatisticsFile.h), and its box
// "Statistiques…". It counts each game that a move was played in, once, by
// how it ended; undo takes a reopened game's result back. A replay, which did
// not start from an empty board, is not counted. Without a folder for the
// game's files, the counts live in memory.
#pragma once

#include "GameHistory.h"
#include "GameScreen.h"
#include "GameStatistics.h"

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace kadrel {

class TStatisticsKeeper : public QObject {
    Q_OBJECT

public:
    // directory: the folder of the game's files (with its trailing
    // delimiter), or empty when there is none.
    TStatisticsKeeper(const QString& directory, QObject* parent);

    // Reads the counts kept in the folder; the line said about the file, if
    // any, comes as a notice.
    void Open();

    TGameRecorder& Recorder() { return *recorder_; }

    // The window's events.
    void GameBegan(const GameStart& start);
    void PositionChanged(const GamePoint& position);
    void GameEnded(Outcome outcome);
    void GameReopened();

    // "Statistiques…": the counts in their box.
    void ShowBox(QWidget* window);

signals:
    // A line for the status bar about the file: said at start, and when a
    // save goes wrong ("Statistiques non enregistrées"); the game's own texts
    // replace it as play goes on.
    void noticeGiven(const QString& notice);

private:
    QString directory_;
    std::unique_ptr<TGameRecorder> recorder_ = std::make_unique<TGameRecorder>();
};

} // namespace kadrel
