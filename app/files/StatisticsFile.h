// The statistics file "Kadrel.stats": the record of results kept beside
// "Kadrel.ini" (never inside it), read at start and saved after every change
// of the counts, so that a crash loses at most the running game.
//
// The format is StatisticsFormat's. The file is damaged when its text is
// (see there) or when it is larger than MaxStatisticsFileSize (a file of ours
// is a few hundred bytes; the cap keeps a huge file out of memory).
//
// Several windows may keep the same file: copies of the game started from
// the same folder. Each save takes the file's lock (GameFiles' FileLock),
// reads the counts as they are now and adds to them only the changes that
// this window made since (TGameRecorder tells how, resets and withdrawals
// included), so that no window writes over the results of another. While
// another window holds the lock past the wait, the file is read without it
// (every window replaces it whole in one step) and nothing is written: the
// changes wait. Where the folder takes no new file, no lock can be made: the
// file is then read but never written (rewritten without the lock, it could
// lose another window's results), and the window is told so at start.
//
// A damaged or unreadable file never stops the game: it is set aside under
// another name (the file's name followed by ".illisible", or ".illisible-2"
// and so on up to SetAsideLimit when that name is taken), nothing is deleted,
// and counting starts again from zero; found damaged (or missing) at a save,
// the counts go on from those this window last read or wrote. When it cannot
// be set aside, it is left as it is and never written over: the counts then
// live in memory for this run only. The same holds for a path that is no
// regular file (a folder or a pipe of that name). A file that cannot be
// written (read-only file or folder, full disk) keeps its old content; the
// counts stay in memory, and the changes that could not be kept wait for
// the next save. Whenever a result cannot be kept, the window is told.
#pragma once

#include "StatisticsFormat.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kadrel {

constexpr qint64 MaxStatisticsFileSize = qint64{64} * 1024;

// The statistics file in a directory (with its trailing delimiter).
QString StatisticsFilePath(const QString& directory);

// What became of the file at start.
enum class StatisticsFileState : std::uint8_t {
    Absent,   // no file yet: counting starts from zero
    Read,     // its counts go on
    ReadOnly, // its counts go on, but no save can write it (read-only, or no lock there)
    SetAside, // damaged or unreadable, renamed: counting starts from zero
    Unusable, // damaged, unreadable or no regular file, and left where it is
};

struct LoadedStatistics {
    StatisticsTable table;
    StatisticsFileState state = StatisticsFileState::Absent;
    QString setAsidePath; // the new name of a file set aside
};

LoadedStatistics LoadStatistics(const QString& path);

// The one status-bar line about the file at start (short enough for the
// window's status bar), or an empty text when there is nothing to say.
QString StatisticsNotice(StatisticsFileState state);

// The status-bar lines said when a save went wrong: a result that could not
// be kept, and a damaged file that was set aside and written anew.
QString UnkeptResultNotice();
QString RewrittenFileNotice();

// Writes the counts whole (tovk::SaveFileWhole); false when they were not
// written. Never throws.
bool SaveStatistics(const QString& path, const StatisticsTable& table);

// The record the window keeps: counts read from path at start, and the
// changes of each save added to the file's counts as they are then (never
// over a file that was Unusable), with the status-bar line about the file at
// start. tell receives the status-bar line of each save that went wrong.
struct KeptStatistics {
    std::unique_ptr<TGameRecorder> recorder;
    QString notice;
};
using NoticeHandler = std::function<void(const QString&)>;
KeptStatistics KeepStatistics(const QString& path, NoticeHandler tell = {});

} // namespace kadrel
