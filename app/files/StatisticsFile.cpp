#include "StatisticsFile.h"

#include "GameFiles.h"
#include "TovkFiles.h"

#include <array>
#include <string_view>

namespace kadrel {

namespace {

constexpr std::string_view UnkeptText = "Statistiques non enregistrées";
constexpr std::string_view RewrittenText = "Statistiques illisibles\u00a0: réécrites";

// The status-bar line of each StatisticsFileState.
constexpr std::array<std::string_view, 5> Notices = {
    "", "", UnkeptText, "Statistiques illisibles\u00a0: à zéro", UnkeptText};

// What the file holds now.
using FileContent = ParsedFile<StatisticsTable>;

FileContent ReadFileContent(const QString& path) {
    return ReadParsedFile<StatisticsTable>(path, MaxStatisticsFileSize, ReadStatisticsText);
}

LoadedStatistics Damaged(const QString& path) {
    LoadedStatistics loaded;
    loaded.setAsidePath = SetAside(path);
    loaded.state = loaded.setAsidePath.isEmpty() ? StatisticsFileState::Unusable
                                                 : StatisticsFileState::SetAside;
    return loaded;
}

// Keeps one window's counts in the file, as StatisticsFile.h tells.
class FileKeeper {
public:
    FileKeeper(QString path, const LoadedStatistics& loaded, NoticeHandler tell)
        : path_(std::move(path)), usable_(loaded.state != StatisticsFileState::Unusable),
          tell_(std::move(tell)) {}

    bool Keep(const TGameRecorder::Update& update, bool news) {
        const bool kept = usable_ && KeepInFile(update);
        // Told once for each result: a refresh that finds the same changes
        // still waiting has nothing new to say.
        if (!kept && news)
            Tell(UnkeptResultNotice());
        return kept;
    }

private:
    // The file's counts updated, and written when they changed or the file
    // was damaged; false when they could not be kept.
    bool KeepInFile(const TGameRecorder::Update& update) {
        const FileLock lock(path_);
        const FileContent file = ReadFileContent(path_);
        if (!lock.Held()) {
            // Another window holds the lock, or the folder takes none: nothing
            // is written, but the counts kept are worth seeing (every window
            // replaces the file whole in one step, so it reads whole without
            // the lock too).
            if (file.kind == FileContent::Parsed)
                update(file.content);
            return false;
        }
        const bool damaged = file.kind == FileContent::Damaged;
        if (file.kind == FileContent::NoFile || (damaged && SetAside(path_).isEmpty()))
            return false;
        const std::optional<StatisticsTable> keptNow =
            file.kind == FileContent::Parsed ? std::optional(file.content) : std::nullopt;
        const StatisticsTable counts = update(keptNow);
        const bool changed = damaged || counts != keptNow.value_or(StatisticsTable{});
        if (changed && !SaveStatistics(path_, counts))
            return false;
        if (damaged)
            Tell(RewrittenFileNotice());
        return true;
    }

    void Tell(const QString& notice) const {
        if (tell_)
            tell_(notice);
    }

    QString path_;
    bool usable_;
    NoticeHandler tell_;
};

} // namespace

QString StatisticsFilePath(const QString& directory) {
    return directory + QStringLiteral("Kadrel.stats");
}

LoadedStatistics LoadStatistics(const QString& path) {
    // Read under the lock where it can be had; a lock that cannot does not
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
    case FileContent::Parsed:
        break;
    }
    const bool neverWritten = tovk::IsReadOnlyFile(path) || lock.CannotBeMade();
    const StatisticsFileState state =
        neverWritten ? StatisticsFileState::ReadOnly : StatisticsFileState::Read;
    return {file.content, state, {}};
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
    auto keep = [keeper](const TGameRecorder::Update& update, bool news) {
        return keeper->Keep(update, news);
    };
    return {std::make_unique<TGameRecorder>(loaded.table, std::move(keep)),
            StatisticsNotice(loaded.state)};
}

} // namespace kadrel
