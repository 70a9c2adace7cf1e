/*
 * Provides the lock, the size-limited read and the renaming, each reporting failure through its
 * result. Reading and renaming do not take the lock themselves: that is the caller's part.
 */
#include "GameFiles.h"

#include <QFile>
#include <QFileInfo>

namespace kadrel {

FileLock::FileLock(const QString& path, std::chrono::milliseconds wait)
    : lock_(path + QStringLiteral(".lock")) {
    held_ = lock_.tryLock(wait);
}

bool FileLock::CannotBeMade() const {
    return !held_ && lock_.error() == QLockFile::PermissionError;
}

WholeFile ReadWholeFile(const QString& path, qint64 maxSize) {
    const QFileInfo info(path);
    // exists() follows links, so a link with no target needs the second test; it then ends as
    // NoFile, not Absent.
    if (!info.exists() && !info.isSymLink())
        return {WholeFile::Absent, {}};
    if (!info.isFile())
        return {WholeFile::NoFile, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {WholeFile::Unreadable, {}};
    // The extra byte reveals a file over the limit: with maxSize 100, reading 101 bytes means too
    // large.
    QByteArray bytes = file.read(maxSize + 1);
    if (bytes.size() > maxSize || file.error() != QFileDevice::NoError)
        return {WholeFile::Unreadable, {}};
    return {WholeFile::Read, bytes};
}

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

} // namespace kadrel
