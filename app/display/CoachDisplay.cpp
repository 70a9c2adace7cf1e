/*
 * Asks the coach about the position on the screen and keeps the last hint, stamped with its
 * position number. The marks and the status text both get the hint through ShownHint. A hint
 * therefore lapses by itself when the number moves on.
 */
#include "CoachDisplay.h"

namespace kadrel {

std::optional<int> TCoachDisplay::AskHint(const GameScreen& screen) {
    if (!screen.sideToMove)
        return std::nullopt;
    const PositionAnalysis analysis = coach_.Analyse(screen.position.board, screen.position.state);
    if (analysis.IsEmpty())
        return std::nullopt;
    hint_ = Hint{analysis.bestCell, MarkOf(analysis.Best()), screen.positionNumber};
    return hint_->cell;
}

std::optional<TCoachDisplay::Hint> TCoachDisplay::ShownHint(const GameScreen& screen) const {
    // A hint asked at position 7 is withheld at position 8 but stays stored; with no side to move
    // it is only hidden.
    if (screen.sideToMove && hint_ && hint_->positionNumber == screen.positionNumber)
        return hint_;
    return std::nullopt;
}

CoachMarks TCoachDisplay::MarksOn(const GameScreen& screen, bool analysisShown) {
    CoachMarks marks;
    if (screen.sideToMove && analysisShown)
        marks.cells = MarksOf(coach_.Analyse(screen.position.board, screen.position.state));
    if (const std::optional<Hint> hint = ShownHint(screen)) {
        marks.hintCell = hint->cell;
        marks.advice = hint->best;
    }
    return marks;
}

std::optional<QString> TCoachDisplay::HintTextOn(const GameScreen& screen) const {
    if (const std::optional<Hint> hint = ShownHint(screen))
        return HintText(hint->best);
    return std::nullopt;
}

} // namespace kadrel
