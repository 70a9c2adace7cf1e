// The puzzles' progress file "Kadrel.puzzles" beside "Kadrel.ini" (never
// inside it): which puzzles the player solved, at the first try or not, and
// where the player left off (PuzzleProgress.h gives its text). It is read
// when the puzzles' window opens and kept after every change.
//
// It follows the statistics file's rules (StatisticsFile.h), with GameFiles'
// means:
// - Several copies of the game may keep it. Each save takes the file's lock,
//   reads the progress the file holds now and adds this window's to it
//   (PuzzleProgress::Merge), so that no window loses the puzzles another one
//   solved; the window then shows the merged progress.
// - While another copy holds the lock past the wait, or where the folder
//   takes no lock file, or the file is read-only, nothing is written: the
//   file's progress is still taken in, this window's waits for the next save,
//   and the window says that its progress is not kept.
// - A damaged file (or one larger than MaxProgressFileSize) is set aside,
//   never deleted, and the progress starts afresh; the window says so. When
//   it cannot be set aside, or the path is no regular file, it is left as it
//   is and never written: the progress lives in memory for this run.
#pragma once

#include "PuzzleProgress.h"

#include <QString>

#include <cstdint>

namespace kadrel {

// A file of ours holds a line per puzzle tried: 240 puzzles take 4 KiB.
constexpr qint64 MaxProgressFileSize = qint64{64} * 1024;

// The progress file in a directory (with its trailing delimiter).
QString PuzzleProgressFilePath(const QString& directory);

class TPuzzleProgressFile {
public:
    // What the window says of the file: nothing while it is kept, and why
    // not otherwise.
    enum class State : std::uint8_t {
        Kept,      // read and written as it should be (or not there yet)
        Unkept,    // the last save could not write it: read-only, locked, full disk
        SetAside,  // found damaged when opened, set aside: a fresh start
        Rewritten, // found damaged at a save, set aside and written anew
        Unusable,  // damaged or no regular file, left where it is: never written
    };

    // Reads the file at path; an empty path keeps nothing (there is no folder
    // for the game's files).
    explicit TPuzzleProgressFile(QString path);

    // The progress as the file held it when read.
    const PuzzleProgress& Loaded() const { return loaded_; }
    // Adds `progress` to what the file holds now and writes the sum, under
    // the file's lock; returns the sum (with `progress`'s current puzzle),
    // whether or not it could be written.
    PuzzleProgress Keep(const PuzzleProgress& progress);

    State CurrentState() const { return state_; }
    // The new name of a damaged file set aside, when one was.
    const QString& SetAsidePath() const { return setAsidePath_; }

private:
    QString path_;
    PuzzleProgress loaded_;
    State state_ = State::Kept;
    QString setAsidePath_;
};

// What the window says of each state: an empty text for Kept.
QString ProgressFileNotice(TPuzzleProgressFile::State state);

} // namespace kadrel
