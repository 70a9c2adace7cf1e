// Saving a small file whole: the new content replaces the old one in one step
// where the folder allows it, so a failure part way leaves the old file as it
// was.
#pragma once

#include <QByteArray>
#include <QString>

namespace tovk {

// Writes content to path, creating or replacing the file as a whole:
// - where the folder takes new files, the content goes to a temporary file
//   beside the old one, which takes its place only when all of it is written;
// - where only the file itself is writable (a folder that belongs to someone
//   else), the file is rewritten in place, keeping its owner;
// - a file that nobody may write (no write permission bit at all) is left as
//   it is, also for a user such as root whom the permissions do not stop.
// Returns false, without throwing, when the content could not be written.
bool SaveFileWhole(const QString& path, const QByteArray& content);

// Whether path is a file that nobody may write (no write permission bit at
// all), which SaveFileWhole leaves as it is.
bool IsReadOnlyFile(const QString& path);

} // namespace tovk
