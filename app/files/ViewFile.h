// The view file "Kadrel.view": how the player likes to see the board
// (ViewChoices), kept beside "Kadrel.ini" (never inside it) in the same
// folder as the statistics, read at start and saved whenever a choice
// changes, so that a player who changes nothing never gets the file.
//
// The choices only change what the window shows: a file that is missing,
// damaged, too large (over MaxViewFileSize) or unreadable gives the defaults,
// and a save that fails loses nothing but the choice. The file follows the
// rules of the game's files (GameFiles.h): read and written under its lock,
// replaced whole.
#pragma once

#include "ViewChoices.h"

#include <QString>

namespace kadrel {

constexpr qint64 MaxViewFileSize = 4096;

// The view file in a directory (with its trailing delimiter).
QString ViewFilePath(const QString& directory);

ViewChoices LoadViewChoices(const QString& path);
// Writes the choices whole; false when they were not written. Never throws.
bool SaveViewChoices(const QString& path, const ViewChoices& choices);

} // namespace kadrel
