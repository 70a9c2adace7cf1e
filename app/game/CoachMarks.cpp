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

} // namespace

QString MarkFigure(const CoachMark& mark) {
    if (mark.kind == CoachMark::None)
        return QString();
    return mark.kind == CoachMark::Draw ? QStringLiteral("=") : QString::number(mark.moves);
}

QString HintText(const CoachMark& best) {
    if (best.kind == CoachMark::None)
        return QString();
    return QStringLiteral("Conseil\u00a0: ") + MarkDescription(best);
}

QString MarkDescription(const CoachMark& mark) {
    QString text = QString::fromUtf8(MarkDescriptions[mark.kind]);
    if (mark.kind != CoachMark::Win && mark.kind != CoachMark::Loss)
        return text;
    return text.arg(mark.moves).arg(mark.moves > 1 ? QStringLiteral("s") : QString());
}

QString CellDescription(const CoachMarks& marks, int cell) {
    if (marks.hintCell == cell)
        return QStringLiteral("conseillée\u00a0: ") + MarkDescription(marks.advice);
    return MarkDescription(marks.cells[cell]);
}

} // namespace kadrel
