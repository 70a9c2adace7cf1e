/*
 * Turns each view choice into a changed copy of all the choices, which ChangeOne hands to Change.
 * Change is the single place where choices are kept, stored and announced. Nothing is drawn on
 * that path: the window shows the new choices when Show is next called with a screen.
 */
#include "ViewChoicesMenu.h"

#include "BoardView.h"
#include "BoardZoom.h"
#include "CoachDisplay.h"
#include "PlayedGame.h"
#include "ViewFile.h"

#include <QAction>
#include <QMainWindow>

namespace kadrel {

// path_ is declared before choices_ and so is set first, which the loading relies on. The window
// must already hold its board under the name looked up here, because the result is dereferenced at
// once.
TViewChoicesMenu::TViewChoicesMenu(const QString& directory, QMainWindow& window, TBoardZoom& zoom,
                                   TCoachDisplay& coach, const TPlayedGame& played)
    : QObject(&window), path_(directory.isEmpty() ? QString() : ViewFilePath(directory)),
      choices_(path_.isEmpty() ? ViewChoices{} : LoadViewChoices(path_)), zoom_(zoom),
      coach_(coach), board_(*window.findChild<BoardView*>(QStringLiteral("ImageGame"))),
      played_(played), showAnalysis_(window.findChild<QAction*>(QStringLiteral("ShowAnalysis"))),
      markPlay_(window.findChild<QAction*>(QStringLiteral("MarkPlay"))) {
    connect(&zoom_, &TBoardZoom::zoomChosen, this, &TViewChoicesMenu::ChooseZoom);
}

void TViewChoicesMenu::SetShowAnalysis(bool shown) {
    ChangeOne(&ViewChoices::showAnalysis, shown);
}

void TViewChoicesMenu::SetMarkPlay(bool marked) {
    ChangeOne(&ViewChoices::markPlay, marked);
}

void TViewChoicesMenu::ChooseZoom(int zoom) {
    ChangeOne(&ViewChoices::zoom, zoom);
}

void TViewChoicesMenu::ZoomIn() {
    if (const std::optional<int> zoom = zoom_.Larger())
        ChooseZoom(*zoom);
}

void TViewChoicesMenu::ZoomOut() {
    if (const std::optional<int> zoom = zoom_.Smaller())
        ChooseZoom(*zoom);
}

void TViewChoicesMenu::Change(const ViewChoices& choices) {
    if (choices == choices_)
        return;
    // Kept at once: a choice is the player's, whatever becomes of the game.
    // Only what changed is kept, over what other copies of the game kept
    // since. A choice that could not be kept still holds for this run.
    if (!path_.isEmpty())
        KeepViewChange(path_, choices_, choices);
    // Set after the keeping, which compares with the old choices, and before the signal, so that a
    // slot calling Show finds the new ones.
    choices_ = choices;
    emit changed();
}

void TViewChoicesMenu::Show(const GameScreen& screen) {
    board_.SetCoach(coach_.MarksOn(screen, choices_.showAnalysis));
    zoom_.Show(choices_.zoom);
    showAnalysis_->setChecked(choices_.showAnalysis);
    markPlay_->setChecked(choices_.markPlay);
    // With marking off, empty marks are still handed over, so that the board does not hold on to
    // those of an earlier call.
    const PlayMarks marks = choices_.markPlay ? played_.MarksOf(screen.position) : PlayMarks{};
    board_.SetLastMove(marks.lastMove);
    board_.SetWinningLine(marks.winningLine);
}

} // namespace kadrel
