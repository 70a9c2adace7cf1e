// The protocol of every file the game keeps beside "Kadrel.ini" (the
// statistics, the puzzles' progress, the view choices), written once for any
// text format.
//
// A file is read when it is opened and kept after every change, with the
// means of GameFiles.h:
// - Several copies of the game may keep it. Each save takes the file's lock,
//   reads what the file holds now and hands it to a merge that the owner
//   gives (its own changes added to it; in a file of many entries, entry by
//   entry), then writes the result whole when it differs from what the file
//   holds; the owner shows the merged content.
// - While another copy holds the lock past the wait, or where the folder
//   takes no lock file, or the file is read-only, or the disk is full, nothing
//   is written: what the file holds is still merged, and the owner's changes
//   wait for its next save.
// - A damaged file (one the format refuses, or larger than its limit) is set
//   aside, never deleted, and only under the lock: without it, another copy
//   may be replacing that very file. Found when the file is opened, it makes
//   a fresh start; found at a save, it is written anew. When it cannot be set
//   aside, or the path is no regular file, it is left as it is and never
//   written: the content lives in memory for this run.
//
// A new kept file plugs in with its format (a KeptFileFormat: its size
// limit, reading and text), a TKeptFile of its content that the owner opens,
// and a merge at each save; KeptFileNotice gives the window its lines from
// three texts of its own.
#pragma once

#include "GameFiles.h"
#include "TovkFiles.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace kadrel {

// The text format of a kept file: the largest file it reads, its reading of
// a text (none for a text it refuses) and its text for a content.
template <class Content> struct KeptFileFormat {
    qint64 maxSize = 0;
    std::optional<Content> (*read)(const QByteArray& text) = nullptr;
    QByteArray (*text)(const Content& content) = nullptr;
};

// What the window says of a kept file: nothing while it is kept, and why not
// otherwise.
enum class KeptFileState : std::uint8_t {
    Kept,      // read and written as it should be (or not there yet)
    Unkept,    // not written now: read-only, locked, no lock there, full disk
    SetAside,  // found damaged when opened, set aside: a fresh start
    Rewritten, // found damaged at a save, set aside and written anew
    Unusable,  // damaged or no regular file, left where it is: never written
};

// What one save did.
enum class SaveOutcome : std::uint8_t {
    Kept,      // written, or the file already held it
    Unkept,    // nothing written: the changes wait for the next save
    Rewritten, // a damaged file set aside, and the merged content written
};

// The window's lines about one kept file, in its own words: each short
// enough for the main window's status bar.
struct KeptFileTexts {
    std::string_view unkept;     // not written: read-only, locked, unusable...
    std::string_view freshStart; // damaged when opened, set aside
    std::string_view rewritten;  // damaged at a save, written anew
};

// The line for a state: an empty text for Kept.
QString KeptFileNotice(KeptFileState state, const KeptFileTexts& texts);

// A kept file holding a Content, whose default is "nothing kept yet".
template <std::regular Content> class TKeptFile {
public:
    // Gives the content to keep from what the file holds now: none where it
    // holds nothing that can be read (missing, damaged, no regular file).
    using Merge = std::function<Content(const std::optional<Content>& keptNow)>;
    struct Saved {
        Content content; // what the merge gave, whether or not it was written
        SaveOutcome outcome = SaveOutcome::Kept;
    };

    // The file at path in that format, waiting at most lockWait for its lock;
    // an empty path keeps nothing (there is no folder for the game's files).
    // Nothing is read before Open.
    TKeptFile(QString path, const KeptFileFormat<Content>& format,
              std::chrono::milliseconds lockWait = LockWait)
        : path_(std::move(path)), format_(format), lockWait_(lockWait) {}

    // Reads the file as the game starts using it (under its lock where it can
    // be had: a lock that cannot does not stop the start), and sets aside a
    // damaged one.
    void Open() {
        if (path_.isEmpty())
            return;
        const FileLock lock(path_, lockWait_);
        FileContent file = ReadNow();
        switch (file.kind) {
        case FileContent::Absent:
            return;
        case FileContent::NoFile:
            state_ = KeptFileState::Unusable;
            return;
        case FileContent::Damaged:
            OpenDamaged(lock);
            return;
        case FileContent::Parsed:
            break;
        }
        loaded_ = std::move(file.content);
        if (tovk::IsReadOnlyFile(path_) || lock.CannotBeMade())
            state_ = KeptFileState::Unkept;
    }

    // What the file holds now, read under its lock where it can be had; none
    // when nothing can be read. Sets nothing aside: for a file whose damage
    // is not worth telling, which stays until a save replaces it.
    std::optional<Content> Peek() const {
        if (path_.isEmpty())
            return std::nullopt;
        const FileLock lock(path_, lockWait_);
        return KeptNow(ReadNow());
    }

    // Merges what the file holds now with `merge`, under the file's lock, and
    // writes the result when it differs from what the file holds.
    Saved Keep(const Merge& merge) {
        if (path_.isEmpty())
            return {merge(std::nullopt), SaveOutcome::Kept};
        if (state_ == KeptFileState::Unusable)
            return {merge(std::nullopt), SaveOutcome::Unkept};
        const FileLock lock(path_, lockWait_);
        const FileContent file = ReadNow();
        const std::optional<Content> keptNow = KeptNow(file);
        Content merged = merge(keptNow);
        const bool damaged = file.kind == FileContent::Damaged;
        if (!Write(lock, file, merged, keptNow)) {
            state_ = KeptFileState::Unkept;
            return {std::move(merged), SaveOutcome::Unkept};
        }
        if (damaged) {
            state_ = KeptFileState::Rewritten;
            return {std::move(merged), SaveOutcome::Rewritten};
        }
        // A fresh start stays worth saying for the rest of the run.
        if (state_ == KeptFileState::Unkept)
            state_ = KeptFileState::Kept;
        return {std::move(merged), SaveOutcome::Kept};
    }

    // The content as the file held it when opened.
    const Content& Loaded() const { return loaded_; }
    KeptFileState State() const { return state_; }
    // The new name of a damaged file set aside when opened, when one was.
    const QString& SetAsidePath() const { return setAsidePath_; }

private:
    using FileContent = ParsedFile<Content>;

    FileContent ReadNow() const {
        return ReadParsedFile<Content>(path_, format_.maxSize, format_.read);
    }

    static std::optional<Content> KeptNow(const FileContent& file) {
        if (file.kind != FileContent::Parsed)
            return std::nullopt;
        return file.content;
    }

    void OpenDamaged(const FileLock& lock) {
        if (!lock.Held()) {
            // Another copy may be setting it aside and writing it anew right
            // now: it waits for a save that holds the lock.
            state_ = lock.CannotBeMade() ? KeptFileState::Unusable : KeptFileState::Unkept;
            return;
        }
        setAsidePath_ = SetAside(path_);
        state_ = setAsidePath_.isEmpty() ? KeptFileState::Unusable : KeptFileState::SetAside;
    }

    // Writes the merged content in the place of `file` when it may: under the
    // lock, over a regular file, a damaged one set aside first. True when the
    // file holds the merged content.
    bool Write(const FileLock& lock, const FileContent& file, const Content& merged,
               const std::optional<Content>& keptNow) const {
        if (!lock.Held() || file.kind == FileContent::NoFile)
            return false;
        const bool damaged = file.kind == FileContent::Damaged;
        if (damaged && SetAside(path_).isEmpty())
            return false;
        // A missing file and one that holds nothing are the same: a file is
        // made only once there is something to keep.
        if (!damaged && merged == keptNow.value_or(Content{}))
            return true;
        return tovk::SaveFileWhole(path_, format_.text(merged));
    }

    QString path_;
    KeptFileFormat<Content> format_;
    std::chrono::milliseconds lockWait_;
    Content loaded_{};
    KeptFileState state_ = KeptFileState::Kept;
    QString setAsidePath_;
};

} // namespace kadrel
