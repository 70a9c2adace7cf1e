// The statistics file "Kadrel.stats": the record of results kept beside
// "Kadrel.ini" (never inside it), read at start and written whole after every
// change of the counts, so that a crash loses at most the running game.
//
// The format is StatisticsFormat's. The file is damaged when its text is
// (see there) or when it is larger than MaxStatisticsFileSize (a file of ours
// is a few hundred bytes; the cap keeps a huge file out of memory).
//
// A damaged or unreadable file never stops the game: it is set aside under
// another name (the file's name followed by ".illisible", or ".illisible-2"
// and so on up to SetAsideLimit when that name is taken), nothing is deleted,
// and counting starts again from zero. When it cannot be set aside, it is
// left as it is and never written over: the counts then live in memory for
// this run only. The same holds for a path that is no regular file (a folder
// or a pipe of that name). A file that cannot be written (read-only file or
// folder, full disk) keeps its old content; the counts stay in memory.
#pragma once

#include "StatisticsFormat.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace kadrel {

constexpr qint64 MaxStatisticsFileSize = qint64{64} * 1024;
constexpr int SetAsideLimit = 99;

// The statistics file in a directory (with its trailing delimiter).
QString StatisticsFilePath(const QString& directory);

// What became of the file at start.
enum class StatisticsFileState : std::uint8_t {
    Absent,   // no file yet: counting starts from zero
    Read,     // its counts go on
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

// Writes the counts whole (tovk::SaveFileWhole); false when they were not
// written. Never throws.
bool SaveStatistics(const QString& path, const StatisticsTable& table);

// The record the window keeps: counts read from path at start and written
// back to it after each change (except over a file that was Unusable), with
// the status-bar line about the file.
struct KeptStatistics {
    std::unique_ptr<TGameRecorder> recorder;
    QString notice;
};
KeptStatistics KeepStatistics(const QString& path);

} // namespace kadrel
