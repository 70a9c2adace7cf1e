// The game's files in the states that keep the game from writing them, for
// the tests of every file kept beside Kadrel.ini.
#pragma once

#include "GameFiles.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace kadrel::test {

// Makes `path` what `kind` names: "folder", a folder of that name;
// "damaged", a damaged file whose set-aside names are all taken; anything
// else, a read-only file holding `content`. False when it could not.
inline bool MakeUnwritable(const QString& path, const QString& kind, const QByteArray& content) {
    if (kind == QStringLiteral("folder"))
        return QDir().mkdir(path);
    if (kind == QStringLiteral("damaged")) {
        WriteFile(path + ".illisible", "taken");
        for (int attempt = 2; attempt <= SetAsideLimit; ++attempt)
            WriteFile(path + QStringLiteral(".illisible-%1").arg(attempt), "taken");
        WriteFile(path, "damaged");
        return true;
    }
    WriteFile(path, content);
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
}

} // namespace kadrel::test
