// What the game's own files share: the lock that copies of the game take in
// turn, the reading of a small file whole within a size limit, and the
// setting aside of a damaged file. Writing a file whole, through a temporary
// file that takes its place in one step, is tovk::SaveFileWhole
// (TovkFiles.h).
//
// The rules a file of the game follows with them: it is read and written only
// under its lock, and replaced whole, so that a copy of the game that reads
// it without the lock still finds either the old content or the new one,
// never a mix; a damaged file is never deleted, only set aside, and only
// under its lock. KeptFile.h follows them once for every file kept beside
// "Kadrel.ini".
#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>

namespace kadrel {

// How long a save waits while another copy of the game holds the lock: a save
// takes a few milliseconds, so only a copy that hangs makes it give up.
constexpr std::chrono::milliseconds LockWait{3000};

// The lock of the file at path, taken for the object's life when it can be
// had within `wait`: a file of the same name followed by ".lock", there only
// while it is held. A lock left by a process that died is taken over at once
// (as is one older than QLockFile's stale time, 30 s, which no save of ours
// takes).
class FileLock {
public:
    explicit FileLock(const QString& path, std::chrono::milliseconds wait = LockWait);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return held_; }
    // The folder takes no lock file (no permission to create one there), so
    // nobody can ever hold the lock.
    bool CannotBeMade() const;

private:
    QLockFile lock_;
    bool held_ = false;
};

// What a path holds, read whole.
struct WholeFile {
    enum Kind : std::uint8_t {
        Absent,     // nothing of that name
        Read,       // a file, read whole into bytes
        Unreadable, // a file that cannot be read, or larger than the limit
        NoFile,     // a folder, a pipe...: neither read (a pipe would block) nor moved
    } kind = Absent;
    QByteArray bytes;
};

// Reads the file at path whole when it holds at most maxSize bytes: a larger
// file is never taken into memory.
WholeFile ReadWholeFile(const QString& path, qint64 maxSize);

// What a path holds, read whole and then by the text format of its file.
template <class Content> struct ParsedFile {
    enum Kind : std::uint8_t {
        Absent,  // nothing of that name
        Parsed,  // a file whose text the format read into content
        Damaged, // a file that cannot be read, is too large, or that the format refuses
        NoFile,  // a folder, a pipe...: neither read nor moved
    } kind = Absent;
    Content content{};
};

// Reads the file at path whole within maxSize (ReadWholeFile), then its text
// with `parse`, which gives a std::optional<Content>: none for a text that the
// format refuses.
template <class Content, class Parse>
ParsedFile<Content> ReadParsedFile(const QString& path, qint64 maxSize, Parse parse) {
    using File = ParsedFile<Content>;
    const WholeFile file = ReadWholeFile(path, maxSize);
    switch (file.kind) {
    case WholeFile::Absent:
        return {File::Absent, {}};
    case WholeFile::NoFile:
        return {File::NoFile, {}};
    case WholeFile::Unreadable:
        return {File::Damaged, {}};
    case WholeFile::Read:
        break;
    }
    std::optional<Content> content = parse(file.bytes);
    if (!content)
        return {File::Damaged, {}};
    return {File::Parsed, std::move(*content)};
}

// Renames a damaged file to the first free name of path followed by
// ".illisible", or ".illisible-2" and so on up to SetAsideLimit, so that
// nothing is deleted; the new name, or an empty text when it could not be
// renamed.
constexpr int SetAsideLimit = 99;
QString SetAside(const QString& path);

} // namespace kadrel
