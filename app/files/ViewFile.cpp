#include "ViewFile.h"

#include "GameFiles.h"
#include "TovkFiles.h"

namespace kadrel {

QString ViewFilePath(const QString& directory) {
    return directory + QStringLiteral("Kadrel.view");
}

ViewChoices LoadViewChoices(const QString& path) {
    // Read under the lock where it can be had; the file is small and
    // replaced whole, so it also reads whole without it.
    const FileLock lock(path);
    const WholeFile file = ReadWholeFile(path, MaxViewFileSize);
    if (file.kind != WholeFile::Read)
        return {};
    return ReadViewChoicesText(file.bytes);
}

bool SaveViewChoices(const QString& path, const ViewChoices& choices) {
    const FileLock lock(path);
    if (!lock.Held())
        return false;
    return tovk::SaveFileWhole(path, ViewChoicesText(choices));
}

} // namespace kadrel
