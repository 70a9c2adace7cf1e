#include "TovkFiles.h"

#include <QFileInfo>
#include <QSaveFile>

namespace tovk {

bool IsReadOnlyFile(const QString& path) {
    constexpr QFile::Permissions AnyWrite =
        QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    const QFileInfo info(path);
    return info.exists() && !(info.permissions() & AnyWrite);
}

bool SaveFileWhole(const QString& path, const QByteArray& content) {
    try {
        if (IsReadOnlyFile(path))
            return false;
        QSaveFile file(path);
        // Without a temporary file beside it (the folder is not ours), the
        // file is written in place.
        file.setDirectWriteFallback(true);
        // Unbuffered: a failing write shows here, not later in a flush whose
        // error the commit would not see.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        if (file.write(content) != content.size()) {
            file.cancelWriting(); // the commit then drops the temporary file
            file.commit();
            return false;
        }
        return file.commit();
    } catch (...) {
        return false;
    }
}

} // namespace tovk
