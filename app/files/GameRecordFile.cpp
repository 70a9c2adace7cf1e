/*
 * Turns a file into a game record and back, giving each failure as a French sentence ready for an
 * error box. Opening runs a size check, a whole read and then the parser, and the first step that
 * fails supplies the reason. Saving formats the record, writes it through QSaveFile and looks up
 * Qt's error in a table. Nothing is shared between calls, so each one stands alone.
 */
#include "GameRecordFile.h"

#include "GameFiles.h"
#include "GameRecordFormat.h"

#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <string_view>
#include <utility>

namespace kadrel {

namespace {

// Why a file could not be written, by the error that the save met.
struct SaveProblem {
    QFileDevice::FileError error;
    std::string_view reason;
};
// The codes are distinct, so the order of the rows doesn't matter; a code without a row gets
// OtherSaveProblem.
constexpr std::array<SaveProblem, 4> SaveProblems = {{
    {QFileDevice::PermissionsError, "Vous n'avez pas le droit d'écrire dans ce dossier."},
    {QFileDevice::OpenError, "Le fichier ne peut pas être créé à cet endroit."},
    {QFileDevice::WriteError, "L'écriture a échoué (le disque est peut-être plein)."},
    {QFileDevice::RenameError, "Le fichier ne peut pas remplacer l'ancien."},
}};
constexpr std::string_view OtherSaveProblem = "Le fichier ne peut pas être écrit.";

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString SaveReason(QFileDevice::FileError error) {
    for (const SaveProblem& problem : SaveProblems)
        if (problem.error == error)
            return Text(problem.reason);
    return Text(OtherSaveProblem);
}

OpenedGame Refused(const QString& reason) {
    return {std::nullopt, reason};
}

// Shows the file name without its folders; the no-break spaces keep the guillemets on the same
// line as the name.
QString Quoted(const QString& path) {
    return QStringLiteral("«\u00a0") + QFileInfo(path).fileName() + QStringLiteral("\u00a0»");
}

} // namespace

OpenedGame OpenGameFile(const QString& path) {
    const QFileInfo info(path);
    // Refused before it is read: no game is that large.
    if (info.isFile() && info.size() > MaxRecordTextSize)
        return Refused(RecordErrorText({RecordProblem::TooLarge, 0}));
    // The limit is given again because the file may have grown since the check above, and a path
    // that is no regular file skips that check.
    const WholeFile file = ReadWholeFile(path, MaxRecordTextSize);
    switch (file.kind) {
    case WholeFile::Absent:
        return Refused(QStringLiteral("Le fichier n'existe pas."));
    case WholeFile::NoFile:
        return Refused(QStringLiteral("Ce n'est pas un fichier."));
    case WholeFile::Unreadable:
        return Refused(QStringLiteral("Le fichier ne peut pas être lu."));
    case WholeFile::Read:
        break;
    }
    RecordReading reading = ReadGameRecord(file.bytes);
    // Relies on the reading holding an error whenever it holds no record.
    if (!reading.record)
        return Refused(RecordErrorText(*reading.error));
    return {std::move(reading.record), {}};
}

std::optional<QString> SaveGameFile(const QString& path, const GameRecord& record) {
    // Qt finds out only at the end, and tells it as a failed write.
    if (QFileInfo(path).isDir())
        return QStringLiteral("Un dossier porte déjà ce nom.");
    QSaveFile file(path);
    // Always through a temporary file: a failed save leaves the old game, or
    // nothing, never half of one.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return SaveReason(file.error());
    const QByteArray text = GameRecordText(record);
    if (file.write(text) != text.size()) {
        // Taken before cancelWriting, which sets an error of its own.
        const QFileDevice::FileError error = file.error();
        file.cancelWriting();
        // A short write may leave no error code; without this, NoError would fall through to the
        // general sentence.
        return SaveReason(error == QFileDevice::NoError ? QFileDevice::WriteError : error);
    }
    // Buffered bytes are flushed and the old file replaced here, so a full disk may show only now.
    if (!file.commit())
        return SaveReason(file.error());
    return std::nullopt;
}

QString SuggestedGameFileName(const QDate& date) {
    return QStringLiteral("Partie du ") + date.toString(Qt::ISODate) + GameFileExtension;
}

QString WithGameExtension(const QString& path) {
    // "partie.KADREL" stays as typed, while "partie.txt" becomes "partie.txt.kadrel".
    if (path.endsWith(GameFileExtension, Qt::CaseInsensitive))
        return path;
    return path + GameFileExtension;
}

QString OpenFailureText(const QString& path, const QString& reason) {
    return QStringLiteral("Impossible d'ouvrir ") + Quoted(path) + QStringLiteral(".\n\n") + reason;
}

QString SaveFailureText(const QString& path, const QString& reason) {
    return QStringLiteral("La partie n'a pas été enregistrée dans ") + Quoted(path) +
           QStringLiteral(".\n\n") + reason;
}

} // namespace kadrel
