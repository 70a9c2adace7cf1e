// The puzzles' progress file "Kadrel.puzzles" beside "Kadrel.ini" (never
// inside it): which puzzles the player solved, at the first try or not, and
// where the player left off (PuzzleProgress.h gives its text). It is read
// when the puzzles' window opens and kept after every change.
//
// It follows the protocol of the kept files (KeptFile.h): each save merges
// this window's progress with what the file holds now (PuzzleProgress::Merge),
// under the file's lock, so that no window loses the puzzles another one
// solved, and the window shows the merged progress; a file that cannot be
// written keeps its bytes while play goes on, and a damaged one is set aside
// for a fresh start. The window says which, in the words of
// ProgressFileNotice.
#pragma once

#include "KeptFile.h"
#include "PuzzleProgress.h"

#include <QString>

#include <chrono>

namespace kadrel {

// A file of ours holds a line per puzzle tried: 240 puzzles take 4 KiB.
constexpr qint64 MaxProgressFileSize = qint64{64} * 1024;

// The progress file in a directory (with its trailing delimiter).
QString PuzzleProgressFilePath(const QString& directory);

// The progress file's text, for the kept files' protocol.
constexpr KeptFileFormat<PuzzleProgress> PuzzleProgressFileFormat = {
    MaxProgressFileSize, ReadPuzzleProgressText, PuzzleProgressText};

class TPuzzleProgressFile {
public:
    using State = KeptFileState;

    // Reads the file at path, waiting at most lockWait for its lock then and
    // at each save; an empty path keeps nothing (there is no folder for the
    // game's files).
    explicit TPuzzleProgressFile(QString path, std::chrono::milliseconds lockWait = LockWait);

    // The progress as the file held it when read.
    const PuzzleProgress& Loaded() const { return file_.Loaded(); }
    // Adds `progress` to what the file holds now and writes the sum, under
    // the file's lock; returns the sum (with `progress`'s current puzzle),
    // whether or not it could be written.
    PuzzleProgress Keep(const PuzzleProgress& progress);

    State CurrentState() const { return file_.State(); }
    // The new name of a damaged file set aside, when one was.
    const QString& SetAsidePath() const { return file_.SetAsidePath(); }

private:
    TKeptFile<PuzzleProgress> file_;
};

// What the window says of each state: an empty text for Kept.
QString ProgressFileNotice(KeptFileState state);

} // namespace kadrel
