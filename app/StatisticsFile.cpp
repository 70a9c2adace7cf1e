#include "StatisticsFile.h"

#include "TovkFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <array>
#include <string_view>

namespace kadrel {

namespace {

constexpr std::string_view UnkeptText = "Statistiques non enregistrées";
constexpr std::string_view RewrittenText = "Statistiques illisibles\u00a0: réécrites";

// The status-bar line of each StatisticsFileState.
constexpr std::array<std::string_view, 5> Notices = {
    "", "", UnkeptText, "Statistiques illisibles\u00a0: à zéro", UnkeptText};

// How long a save waits while another window holds the lock: a save takes a
// few milliseconds, so only a window that hangs makes it give up.
constexpr int LockWaitMilliseconds = 3000;

// The lock that the windows keeping the file take in turn, from reading the
// counts to writing them.
class FileLock {
public:
    explicit FileLock(const QString& path) : lock_(path + QStringLiteral(".lock")) {
        held_ = lock_.tryLock(LockWaitMilliseconds);
    }
    // Whether the file may be read and written now: the lock is held, or the
    // folder takes no lock file (nobody can hold a lock there).
    bool MayGoOn() const { return held_ || lock_.error() == QLockFile::PermissionError; }

private:
    QLockFile lock_;
    bool held_ = false;
};

// What the file holds now.
struct FileContent {
    enum Kind : std::uint8_t { Absent, Counts, Damaged, NoFile } kind;
    StatisticsTable table;
};

// Renames the file to the first free set-aside name; the new name, or an
// empty text when it could not be renamed.
QString SetAside(const QString& path) {
    for (int attempt = 1; attempt <= SetAsideLimit; ++attempt) {
        QString name = path + QStringLiteral(".illisible");
        if (attempt > 1)
            name += QStringLiteral("-%1").arg(attempt);
        if (QFileInfo::exists(name) || QFileInfo(name).isSymLink())
            continue;
        return QFile::rename(path, name) ? name : QString();
    }
    return {};
}

// The file's content, or none when it cannot be read or is too large.
std::optional<QByteArray> ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray content = file.read(MaxStatisticsFileSize + 1);
    if (content.size() > MaxStatisticsFileSize || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return content;
}

FileContent ReadFileContent(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {FileContent::Absent, {}};
    // A folder or a pipe of that name is no file of ours: neither read (a pipe
    // would block) nor moved.
    if (!info.isFile())
        return {FileContent::NoFile, {}};
    const std::optional<QByteArray> content = ReadWholeFile(path);
    const std::optional<StatisticsTable> table =
        content ? ReadStatisticsText(*content) : std::nullopt;
    if (!table)
        return {FileContent::Damaged, {}};
    return {FileContent::Counts, *table};
}

LoadedStatistics Damaged(const QString& path) {
    LoadedStatistics loaded;
    loaded.setAsidePath = SetAside(path);
    loaded.state = loaded.setAsidePath.isEmpty() ? StatisticsFileState::Unusable
                                                 : StatisticsFileState::SetAside;
    return loaded;
}

// Keeps one window's changes in the file, as StatisticsFile.h tells.
class FileKeeper {
public:
    FileKeeper(QString path, const LoadedStatistics& loaded, NoticeHandler tell)
        : path_(std::move(path)), usable_(loaded.state != StatisticsFileState::Unusable),
          lastKept_(loaded.table), tell_(std::move(tell)) {}

    std::optional<StatisticsTable> Keep(const StatisticsChanges& changes) {
        const std::optional<StatisticsTable> kept = usable_ ? KeepInFile(changes) : std::nullopt;
        if (kept) {
            lastKept_ = *kept;
            told_ = {};
        } else if (!changes.IsEmpty() && changes != told_) {
            // Told once for each result: a refresh that finds the same
            // changes still waiting has nothing new to say.
            told_ = changes;
            Tell(UnkeptResultNotice());
        }
        return kept;
    }

private:
    // The file's counts with the changes, written when there are changes or
    // the file was damaged; none when they could not be kept.
    std::optional<StatisticsTable> KeepInFile(const StatisticsChanges& changes) {
        const FileLock lock(path_);
        if (!lock.MayGoOn())
            return std::nullopt;
        const FileContent file = ReadFileContent(path_);
        const bool damaged = file.kind == FileContent::Damaged;
        if (file.kind == FileContent::NoFile || (damaged && SetAside(path_).isEmpty()))
            return std::nullopt;
        // Missing or damaged: from the counts this window last read or wrote.
        const StatisticsTable counts =
            WithChanges(file.kind == FileContent::Counts ? file.table : lastKept_, changes);
        if ((damaged || !changes.IsEmpty()) && !SaveStatistics(path_, counts))
            return std::nullopt;
        if (damaged)
            Tell(RewrittenFileNotice());
        return counts;
    }

    void Tell(const QString& notice) const {
        if (tell_)
            tell_(notice);
    }

    QString path_;
    bool usable_;
    StatisticsTable lastKept_;
    StatisticsChanges told_; // the changes last told as not kept
    NoticeHandler tell_;
};

} // namespace

QString StatisticsFilePath(const QString& directory) {
    return directory + QStringLiteral("Kadrel.stats");
}

LoadedStatistics LoadStatistics(const QString& path) {
    // Read under the lock, so that a file that another window is writing in
    // place is not taken for a damaged one. A lock that cannot be had does not
    // stop the start.
    const FileLock lock(path);
    const FileContent file = ReadFileContent(path);
    switch (file.kind) {
    case FileContent::Absent:
        return {};
    case FileContent::NoFile:
        return {{}, StatisticsFileState::Unusable, {}};
    case FileContent::Damaged:
        return Damaged(path);
    case FileContent::Counts:
        break;
    }
    const StatisticsFileState state =
        tovk::IsReadOnlyFile(path) ? StatisticsFileState::ReadOnly : StatisticsFileState::Read;
    return {file.table, state, {}};
}

QString StatisticsNotice(StatisticsFileState state) {
    return QString::fromUtf8(Notices[static_cast<std::size_t>(state)]);
}

QString UnkeptResultNotice() {
    return QString::fromUtf8(UnkeptText);
}

QString RewrittenFileNotice() {
    return QString::fromUtf8(RewrittenText);
}

bool SaveStatistics(const QString& path, const StatisticsTable& table) {
    return tovk::SaveFileWhole(path, StatisticsText(table));
}

KeptStatistics KeepStatistics(const QString& path, NoticeHandler tell) {
    const LoadedStatistics loaded = LoadStatistics(path);
    auto keeper = std::make_shared<FileKeeper>(path, loaded, std::move(tell));
    auto keep = [keeper](const StatisticsChanges& changes) { return keeper->Keep(changes); };
    return {std::make_unique<TGameRecorder>(loaded.table, std::move(keep)),
            StatisticsNotice(loaded.state)};
}

} // namespace kadrel
