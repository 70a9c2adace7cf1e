// The player's view choices in the main window (ViewChoices.h): the items
// "Afficher l'analyse" and "Marquer le dernier coup" of the "Jeu" menu, and
// the board's size (TBoardZoom), with what they draw over the board picture:
// the coach's marks (the analysis when chosen, and the hint) and the marks of
// play. They change only what the window shows, can be made during a game,
// and are kept in "Kadrel.view" beside "Kadrel.ini" (ViewFile.h) as soon as
// one changes, so that a player who changes nothing gets no file. Without a
// folder for the game's files they hold for this run.
#pragma once

#include "GameScreen.h"
#include "ViewChoices.h"

#include <QObject>
#include <QString>

class QAction;
class QMainWindow;

namespace kadrel {

class BoardView;
class TBoardZoom;
class TCoachDisplay;
class TPlayedGame;

class TViewChoicesMenu : public QObject {
    Q_OBJECT

public:
    // directory: the folder of the game's files (with its trailing
    // delimiter), or empty when there is none. The choices are read there.
    TViewChoicesMenu(const QString& directory, QMainWindow& window, TBoardZoom& zoom,
                     TCoachDisplay& coach, const TPlayedGame& played);

    const ViewChoices& Choices() const { return choices_; }

    void SetShowAnalysis(bool shown);
    void SetMarkPlay(bool marked);
    void ChooseZoom(int zoom);
    // One size up or down among those on offer, if there is one.
    void ZoomIn();
    void ZoomOut();

    // Shows the choices: on the board the coach's marks and the marks of
    // play of the screen's position, the board's size, and the items' check
    // marks.
    void Show(const GameScreen& screen);

signals:
    // A choice changed: the window shows the game anew.
    void changed();

private:
    // The choices become these, and are kept when they changed.
    void Change(const ViewChoices& choices);
    // One choice becomes `value`, the others stay.
    template <typename Choice> void ChangeOne(Choice ViewChoices::*choice, Choice value) {
        ViewChoices choices = choices_;
        choices.*choice = value;
        Change(choices);
    }

    QString path_;
    ViewChoices choices_;
    TBoardZoom& zoom_;
    TCoachDisplay& coach_;
    BoardView& board_;
    const TPlayedGame& played_;
    QAction* showAnalysis_;
    QAction* markPlay_;
};

} // namespace kadrel
