// The main window's commands on saved games and reviews: "Ouvrir une
// partie…", "Enregistrer la partie…" and "Revoir la partie…". It asks for
// the file in Qt's file dialogs (in French, from the player's documents
// folder), tells a failure in one error box that names the file and the
// reason, and opens the review windows, whose replays it passes on. The
// main window only hands it the game on record and starts the replays.
#pragma once

#include "GameRecord.h"
#include "GameScreen.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QWidget;

namespace kadrel {

class TReviewWindow;

class TGameFileCommands : public QObject {
    Q_OBJECT

public:
    // The game being played, or the last one that ended, as a record; none
    // when there is no such game.
    using GameOnRecord = std::function<std::optional<GameRecord>()>;

    // window: the main window, whose actions "OpenGame", "SaveGame" and
    // "ReviewGame" are the commands.
    TGameFileCommands(QWidget* window, GameOnRecord gameOnRecord);

    // Which commands can be used on the screen: none while a step of the
    // game flow runs (a box may be open), and saving or reviewing only with
    // a game on record.
    void Show(const GameScreen& screen);
    // "Enregistrer la partie…" and "Revoir la partie…" of the game on record.
    void SaveGameOnRecord();
    void ReviewGameOnRecord();

    // Asks for a saved game and opens it in the review.
    void Open();
    // Opens the saved game at path in the review; a file that is no game
    // (or cannot be read) is told in an error box, and nothing else changes.
    void OpenFile(const QString& path);
    // Asks where to save the game and saves it there.
    void Save(const GameRecord& record);
    // Saves the game to path; a failure is told in an error box.
    void SaveTo(const QString& path, const GameRecord& record);
    // Opens the review of the game; fileName: the file it came from, if any.
    void Review(const GameRecord& record, const QString& fileName = {});

    // The review window open now, if any: a new review replaces it.
    TReviewWindow* ReviewWindow() const;

signals:
    void replayRequested(const kadrel::GameRecord& replay, int moveNumber);

private:
    QString StartFolder() const;

    QWidget* window_;
    GameOnRecord gameOnRecord_;
    QAction* openGame_;
    QAction* saveGame_;
    QAction* reviewGame_;
    QPointer<TReviewWindow> review_;
    // The folder of the last file opened or saved, for the next dialog.
    QString lastFolder_;
};

} // namespace kadrel
