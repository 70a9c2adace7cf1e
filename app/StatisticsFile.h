// The statistics file "Kadrel.stats": the record of results kept beside
// "Kadrel.ini" (never inside it), read at start and written whole after every
// change of the counts, so that a crash loses at most the running game.
//
// Format, version 1: UTF-8 text, lines ending in a line feed.
//
//     KadrelStatistics 1
//     # Parties : gagnées par le joueur 1, par l'adversaire, nulles, abandonnées
//     TwoPlayers 12 9 3 1
//     Level1 4 0 1 0
//     ...
//     Level5 0 2 0 0
//
// The first line names the format and its version. Then one line per kind of
// game (TwoPlayers; Level1 to Level5 for one player at that level) with four
// counts: won by player 1, won by the other side (player 2 or the computer),
// drawn, abandoned. Lines starting with "#" are comments.
//
// Reading is lenient: blank lines, comments, carriage returns, runs of spaces
// or tabs, leading zeros, lines of unknown kinds and counts after the fourth
// are ignored (a later version may add kinds and columns, never change these);
// a missing kind counts zero. The file is damaged when its first line is not
// the header with a version of 1 or more, when a known kind repeats or lacks
// one of its four counts, when a count is not a number of at most nine digits,
// or when the file is larger than MaxStatisticsFileSize (a file of ours is a
// few hundred bytes; the cap keeps a huge file out of memory).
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

#include "GameStatistics.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace kadrel {

constexpr qint64 MaxStatisticsFileSize = qint64{64} * 1024;
constexpr int SetAsideLimit = 99;

// The statistics file in a directory (with its trailing delimiter).
QString StatisticsFilePath(const QString& directory);

// The file's text for the counts, and the counts of a text (none when it is
// damaged).
QByteArray StatisticsText(const StatisticsTable& table);
std::optional<StatisticsTable> ReadStatisticsText(const QByteArray& text);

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
