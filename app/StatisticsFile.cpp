#include "StatisticsFile.h"

#include "TovkFiles.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <string_view>

namespace kadrel {

namespace {

// The status-bar line of each StatisticsFileState.
constexpr std::array<std::string_view, 4> Notices = {"", "", "Stats illisibles : à zéro",
                                                     "Stats non enregistrées"};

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

LoadedStatistics Damaged(const QString& path) {
    LoadedStatistics loaded;
    loaded.setAsidePath = SetAside(path);
    loaded.state = loaded.setAsidePath.isEmpty() ? StatisticsFileState::Unusable
                                                 : StatisticsFileState::SetAside;
    return loaded;
}

} // namespace

QString StatisticsFilePath(const QString& directory) {
    return directory + QStringLiteral("Kadrel.stats");
}

LoadedStatistics LoadStatistics(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    // A folder or a pipe of that name is no file of ours: neither read (a pipe
    // would block) nor moved.
    if (!info.isFile())
        return {{}, StatisticsFileState::Unusable, {}};
    const std::optional<QByteArray> content = ReadWholeFile(path);
    const std::optional<StatisticsTable> table =
        content ? ReadStatisticsText(*content) : std::nullopt;
    if (!table)
        return Damaged(path);
    return {*table, StatisticsFileState::Read, {}};
}

QString StatisticsNotice(StatisticsFileState state) {
    return QString::fromUtf8(Notices[static_cast<std::size_t>(state)]);
}

bool SaveStatistics(const QString& path, const StatisticsTable& table) {
    return tovk::SaveFileWhole(path, StatisticsText(table));
}

KeptStatistics KeepStatistics(const QString& path) {
    const LoadedStatistics loaded = LoadStatistics(path);
    TGameRecorder::ChangeHandler save;
    if (loaded.state != StatisticsFileState::Unusable)
        save = [path](const StatisticsTable& table) { SaveStatistics(path, table); };
    return {std::make_unique<TGameRecorder>(loaded.table, std::move(save)),
            StatisticsNotice(loaded.state)};
}

} // namespace kadrel
