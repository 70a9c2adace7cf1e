/*
 * Opens, saves and reviews game records for the window. Opening goes from a file dialog to
 * OpenFile, which reads the record and hands it to Review; saving goes from Save, which asks for a
 * path, to SaveTo, which writes the file. The current game is fetched through the gameOnRecord_
 * callback when it is needed, and both directions share lastFolder_, so the next dialog starts
 * where the last file was.
 */
#include "GameFileCommands.h"

#include "GameRecordFile.h"
#include "ReviewWindow.h"
#include "TovkUsual.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace kadrel {

namespace {

const QString FileFilter = QStringLiteral("Parties de Kadrel (*.kadrel)");

// Qt's own dialog, whose texts are in French with the game's, rather than
// the desktop's, which would speak the desktop's language.
constexpr QFileDialog::Options DialogOptions = QFileDialog::DontUseNativeDialog;

void ShowError(const QString& title, const QString& text) {
    tovk::ShowDialog(title, text, tovk::DialogIcon::Error, tovk::DialogButtons::OK, 1, 0);
}

} // namespace

// The window is this object's parent and must already contain the three named actions, which Show
// uses unchecked.
TGameFileCommands::TGameFileCommands(QWidget* window, GameOnRecord gameOnRecord)
    : QObject(window), window_(window), gameOnRecord_(std::move(gameOnRecord)),
      openGame_(window->findChild<QAction*>(QStringLiteral("OpenGame"))),
      saveGame_(window->findChild<QAction*>(QStringLiteral("SaveGame"))),
      reviewGame_(window->findChild<QAction*>(QStringLiteral("ReviewGame"))) {}

void TGameFileCommands::Show(const GameScreen& screen) {
    // While a step runs the callback is not even asked, as && stops at its first operand.
    const bool onRecord = !screen.stepRunning && gameOnRecord_().has_value();
    saveGame_->setEnabled(onRecord);
    reviewGame_->setEnabled(onRecord);
    openGame_->setEnabled(!screen.stepRunning);
}

void TGameFileCommands::SaveGameOnRecord() {
    // The record is asked for again here, so a command that comes when there is none does nothing.
    if (const std::optional<GameRecord> record = gameOnRecord_())
        Save(*record);
}

void TGameFileCommands::ReviewGameOnRecord() {
    if (const std::optional<GameRecord> record = gameOnRecord_())
        Review(*record);
}

TReviewWindow* TGameFileCommands::ReviewWindow() const {
    return review_;
}

QString TGameFileCommands::StartFolder() const {
    if (!lastFolder_.isEmpty())
        return lastFolder_;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location is only a path, and its folder may not exist; the home folder then
    // stands in.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void TGameFileCommands::Open() {
    const QString path =
        QFileDialog::getOpenFileName(window_, QStringLiteral("Ouvrir une partie"), StartFolder(),
                                     FileFilter, nullptr, DialogOptions);
    if (!path.isEmpty())
        OpenFile(path);
}

void TGameFileCommands::OpenFile(const QString& path) {
    // Remembered before the read, so a file that fails to open still sets the next dialog's
    // folder.
    lastFolder_ = QFileInfo(path).absolutePath();
    const OpenedGame opened = OpenGameFile(path);
    if (!opened.record) {
        ShowError(QStringLiteral("Ouvrir une partie"), OpenFailureText(path, opened.error));
        return;
    }
    Review(*opened.record, QFileInfo(path).fileName());
}

void TGameFileCommands::Save(const GameRecord& record) {
    const QString offered = QDir(StartFolder()).filePath(SuggestedGameFileName(record.date));
    const QString typed =
        QFileDialog::getSaveFileName(window_, QStringLiteral("Enregistrer la partie"), offered,
                                     FileFilter, nullptr, DialogOptions);
    if (typed.isEmpty())
        return;
    SaveTo(WithGameExtension(typed), record);
}

void TGameFileCommands::SaveTo(const QString& path, const GameRecord& record) {
    lastFolder_ = QFileInfo(path).absolutePath();
    // A value here describes the failure; an empty optional means there is nothing to report.
    if (const std::optional<QString> failure = SaveGameFile(path, record))
        ShowError(QStringLiteral("Enregistrer la partie"), SaveFailureText(path, *failure));
}

void TGameFileCommands::Review(const GameRecord& record, const QString& fileName) {
    // An earlier review is closed before review_ points to the new one.
    if (review_)
        review_->close();
    review_ = new TReviewWindow(record, fileName, window_);
    connect(review_, &TReviewWindow::replayRequested, this, &TGameFileCommands::replayRequested);
    review_->show();
    review_->activateWindow();
}

} // namespace kadrel
