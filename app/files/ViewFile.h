// The view file "Kadrel.view": how the player likes to see the board
// (ViewChoices), kept beside "Kadrel.ini" (never inside it) in the same
// folder as the statistics, read at start and saved whenever a choice
// changes, so that a player who changes nothing never gets the file.
//
// The choices only change what the window shows: a file that is missing,
// damaged, too large (over MaxViewFileSize) or unreadable gives the defaults
// and is left as it is until a choice replaces it, and a save that fails
// loses nothing but that change. The file follows the protocol of the kept
// files (KeptFile.h), opened without setting anything aside: each save writes
// the choices that changed over those the file holds now, under its lock, so
// that copies of the game started from one folder keep each other's choices
// (a file too large or unreadable is set aside then).
#pragma once

#include "KeptFile.h"
#include "ViewChoices.h"

#include <QString>

namespace kadrel {

constexpr qint64 MaxViewFileSize = 4096;

// The view file in a directory (with its trailing delimiter).
QString ViewFilePath(const QString& directory);

ViewChoices LoadViewChoices(const QString& path);
// Keeps a change of the choices from `before` to `after` (WithChange);
// false when it was not written.
bool KeepViewChange(const QString& path, const ViewChoices& before, const ViewChoices& after);

} // namespace kadrel
