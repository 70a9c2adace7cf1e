// A saved game's file ("*.kadrel", GameRecordFormat.h): opened whole within
// the size limit and read as a game record, or written whole through a
// temporary file that takes the old one's place only once all of it is
// written, so that no save leaves half a game behind.
#pragma once

#include "GameRecord.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kadrel {

// The extension of a saved game, with its dot.
inline const QString GameFileExtension = QStringLiteral(".kadrel");

// The game of the file at path, or the French reason why it is none.
struct OpenedGame {
    std::optional<GameRecord> record;
    QString error; // a sentence, empty exactly when there is a record
};
OpenedGame OpenGameFile(const QString& path);

// Saves the record (a legal game) to path; the French reason of a failure,
// none when the game was saved.
std::optional<QString> SaveGameFile(const QString& path, const GameRecord& record);

// The name first offered for a game played on `date`: "Partie du
// 2026-12-17.kadrel".
QString SuggestedGameFileName(const QDate& date);
// The path with the extension added when the player typed none.
QString WithGameExtension(const QString& path);

// The error boxes' texts: what failed, with the file's name, then why.
// "Impossible d'ouvrir « partie.kadrel »."
QString OpenFailureText(const QString& path, const QString& reason);
QString SaveFailureText(const QString& path, const QString& reason);

} // namespace kadrel
