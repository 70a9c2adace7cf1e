#include "CoachMarks.h"

namespace kadrel {

namespace {

// What each kind of mark says, indexed by CoachMark::Kind. %1: the moves,
// %2: "s" for more than one.
constexpr std::array<const char*, 4> MarkDescriptions = {
    "",
    "victoire en %1 coup%2",
    "partie nulle",
    "défaite en %1 coup%2",
};

// The figure of each kind of mark, indexed by CoachMark::Kind: a sign tells a
// win from a loss without its colour (+ for a win, a minus sign for a loss),
// the moves follow. %1: the moves.
constexpr std::array<const char*, 4> MarkFigures = {"", "+%1", "=", "\u2212%1"};

// Whether the mark counts moves: a win or a loss.
bool CountsMoves(const CoachMark& mark) {
    return mark.kind == CoachMark::Win || mark.kind == CoachMark::Loss;
}

} // namespace

QString MarkFigure(const CoachMark& mark) {
    const QString figure = QString::fromUtf8(MarkFigures[mark.kind]);
    return CountsMoves(mark) ? figure.arg(mark.moves) : figure;
}

QString HintText(const CoachMark& best) {
    if (best.kind == CoachMark::None)
        return QString();
    return QStringLiteral("Conseil\u00a0: ") + MarkDescription(best);
}

QString MarkDescription(const CoachMark& mark) {
    QString text = QString::fromUtf8(MarkDescriptions[mark.kind]);
    if (!CountsMoves(mark))
        return text;
    return text.arg(mark.moves).arg(mark.moves > 1 ? QStringLiteral("s") : QString());
}

QString CellDescription(const CoachMarks& marks, int cell) {
    if (marks.hintCell == cell)
        return QStringLiteral("conseillée\u00a0: ") + MarkDescription(marks.advice);
    return MarkDescription(marks.cells[cell]);
}

} // namespace kadrel
