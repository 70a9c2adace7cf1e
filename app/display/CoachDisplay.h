// The coach as the main window shows it: on a player's turn, the exact
// result of every Empty cell when the player chose "Afficher l'analyse", and
// the cell that "Conseil" advised, with its text for the status bar, for as
// long as the game stays in the position it was asked in. Nothing shows while
// no side is to move on the screen (the computer's turn, the hand-made setup,
// between games, or while a step of the game flow runs).
#pragma once

#include "Coach.h"
#include "CoachMarks.h"
#include "GameScreen.h"

#include <QString>

#include <optional>

namespace kadrel {

class TCoachDisplay {
public:
    // "Conseil" on the screen: the advised cell (a board index), or none
    // where no side is to move or no cell can be advised. The hint belongs to
    // the screen's position: the next one, even one that looks the same (a
    // restart, undo then redo, a later game), has another number.
    std::optional<int> AskHint(const GameScreen& screen);

    // What the board shows of the coach on the screen: every Empty cell's
    // mark when analysis is shown, and the hint asked in this position.
    CoachMarks MarksOn(const GameScreen& screen, bool analysisShown);
    // The status bar's text for the hint shown on the screen, if any.
    std::optional<QString> HintTextOn(const GameScreen& screen) const;

private:
    struct Hint {
        int cell;
        CoachMark best;
        int positionNumber;
    };
    // The hint asked for, when it is the screen's.
    std::optional<Hint> ShownHint(const GameScreen& screen) const;

    TCoach coach_;
    std::optional<Hint> hint_;
};

} // namespace kadrel
