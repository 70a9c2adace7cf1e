#include "PuzzleProgressFile.h"

#include "GameFiles.h"
#include "TovkFiles.h"

#include <array>
#include <string_view>

namespace kadrel {

namespace {

constexpr std::string_view UnkeptText = "Progression non enregistrée";

// The window's line for each TPuzzleProgressFile::State.
constexpr std::array<std::string_view, 5> Notices = {
    "", UnkeptText, "Progression illisible\u00a0: à zéro", "Progression illisible\u00a0: réécrite",
    UnkeptText};

// What the file holds now.
using FileContent = ParsedFile<PuzzleProgress>;

FileContent ReadFileContent(const QString& path) {
    return ReadParsedFile<PuzzleProgress>(path, MaxProgressFileSize, ReadPuzzleProgressText);
}

} // namespace

QString PuzzleProgressFilePath(const QString& directory) {
    return directory + QStringLiteral("Kadrel.puzzles");
}

TPuzzleProgressFile::TPuzzleProgressFile(QString path) : path_(std::move(path)) {
    if (path_.isEmpty())
        return;
    // Read under the lock where it can be had; a lock that cannot does not
    // stop the window from opening.
    const FileLock lock(path_);
    FileContent file = ReadFileContent(path_);
    switch (file.kind) {
    case FileContent::Absent:
        return;
    case FileContent::NoFile:
        state_ = State::Unusable;
        return;
    case FileContent::Damaged:
        setAsidePath_ = SetAside(path_);
        state_ = setAsidePath_.isEmpty() ? State::Unusable : State::SetAside;
        return;
    case FileContent::Parsed:
        break;
    }
    loaded_ = std::move(file.content);
    if (tovk::IsReadOnlyFile(path_) || lock.CannotBeMade())
        state_ = State::Unkept;
}

PuzzleProgress TPuzzleProgressFile::Keep(const PuzzleProgress& progress) {
    if (path_.isEmpty() || state_ == State::Unusable)
        return progress;
    const FileLock lock(path_);
    const FileContent file = ReadFileContent(path_);
    PuzzleProgress sum = file.kind == FileContent::Parsed ? file.content : PuzzleProgress{};
    sum.Merge(progress);
    if (!lock.Held() || file.kind == FileContent::NoFile) {
        // Another window holds the lock, or the folder takes none: the file's
        // progress is worth seeing (every window replaces it whole in one
        // step, so it reads whole without the lock too), but nothing is
        // written.
        state_ = State::Unkept;
        return sum;
    }
    const bool damaged = file.kind == FileContent::Damaged;
    if (damaged && SetAside(path_).isEmpty()) {
        state_ = State::Unkept;
        return sum;
    }
    const bool changed = file.kind != FileContent::Parsed || sum != file.content;
    if (!changed)
        return sum;
    if (!tovk::SaveFileWhole(path_, PuzzleProgressText(sum))) {
        state_ = State::Unkept;
        return sum;
    }
    // A fresh start stays worth saying for the rest of the run.
    if (damaged)
        state_ = State::Rewritten;
    else if (state_ == State::Unkept)
        state_ = State::Kept;
    return sum;
}

QString ProgressFileNotice(TPuzzleProgressFile::State state) {
    return QString::fromUtf8(Notices[static_cast<std::size_t>(state)]);
}

} // namespace kadrel
