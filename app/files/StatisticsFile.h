// The statistics file "Kadrel.stats": the record of results kept beside
// "Kadrel.ini" (never inside it), read at start and saved after every change
// of the counts, so that a crash loses at most the running game.
//
// The format is StatisticsFormat's. The file is damaged when its text is
// (see there) or when it is larger than MaxStatisticsFileSize (a file of ours
// is a few hundred bytes; the cap keeps a huge file out of memory).
//
// Several windows may keep the same file: copies of the game started from
// the same folder. The file follows the protocol of the kept files
// (KeptFile.h): each save takes the file's lock, reads the counts as they are
// now and adds to them only the changes that this window made since
// (TGameRecorder tells how, resets and withdrawals included), so that no
// window writes over the results of another; a change that cannot be kept
// (the lock held past the wait, a read-only file, a folder that takes no lock,
// a full disk) waits for the next save. A damaged file never stops the game:
// it is set aside and counting starts again from zero; found damaged (or
// missing) at a save, the counts go on from those this window last read or
// wrote. Whenever a result cannot be kept, the window is told.
#pragma once

#include "KeptFile.h"
#include "StatisticsFormat.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kadrel {

constexpr qint64 MaxStatisticsFileSize = qint64{64} * 1024;

// The statistics file in a directory (with its trailing delimiter).
QString StatisticsFilePath(const QString& directory);

// The statistics file's text, for the kept files' protocol.
constexpr KeptFileFormat<StatisticsTable> StatisticsFileFormat = {
    MaxStatisticsFileSize, ReadStatisticsText, StatisticsText};
using TStatisticsFile = TKeptFile<StatisticsTable>;

// The one status-bar line about the file in a state (short enough for the
// window's status bar), or an empty text when there is nothing to say.
QString StatisticsNotice(KeptFileState state);

// The status-bar lines said when a save went wrong: a result that could not
// be kept, and a damaged file that was set aside and written anew.
QString UnkeptResultNotice();
QString RewrittenFileNotice();

// The record the window keeps: counts read from path at start, and the
// changes of each save added to the file's counts as they are then, with the
// status-bar line about the file at start. tell receives the status-bar line
// of each save that went wrong. Each save waits at most lockWait for the
// file's lock.
struct KeptStatistics {
    std::unique_ptr<TGameRecorder> recorder;
    QString notice;
};
using NoticeHandler = std::function<void(const QString&)>;
KeptStatistics KeepStatistics(const QString& path, NoticeHandler tell = {},
                              std::chrono::milliseconds lockWait = LockWait);

} // namespace kadrel
