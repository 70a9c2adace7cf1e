/*
 * Turns a position into marks, figures and French phrases. Analyse runs the search and remembers
 * its latest result; MarksOf converts an analysis cell by cell through MarkOf, and the colour and
 * description of a mark come from the MarkLooks table.
 */
#include "Coach.h"

#include <new>

namespace kadrel {

namespace {

// The kind's value indexes the table directly, so a new kind needs its row at the same place.
struct MarkLook {
    QColor colour;
    const char* description; // %1: the moves, %2: "s" for more than one
};

// Indexed by CoachMark::Kind.
const std::array<MarkLook, 4> MarkLooks = {{
    {QColor(), ""},
    {QColor(0, 140, 0), "victoire en %1 coup%2"},
    {QColor(96, 96, 96), "personne ne gagne"},
    {QColor(220, 110, 0), "défaite en %1 coup%2"},
}};

} // namespace

bool CoachMarks::IsEmpty() const {
    return !hintCell && cells == std::array<CoachMark, CellCount>{};
}

// Plies count both sides' moves, and the side to move plays the odd ones. A win at ply 3 is its
// second move, (3 + 1) / 2 = 2; a loss at ply 4 is the other side's second, 4 / 2 = 2.
CoachMark MarkOf(const MoveResult& result) {
    switch (result.outcome) {
    case MoveOutcome::Win:
        return {CoachMark::Win, (result.ply + 1) / 2};
    case MoveOutcome::Loss:
        return {CoachMark::Loss, result.ply / 2};
    case MoveOutcome::Draw:
        break;
    }
    return {CoachMark::Draw, 0};
}

std::array<CoachMark, CellCount> MarksOf(const PositionAnalysis& analysis) {
    std::array<CoachMark, CellCount> marks{};
    for (int cell = 0; cell < CellCount; ++cell)
        if (analysis.cells[cell])
            marks[cell] = MarkOf(*analysis.cells[cell]);
    return marks;
}

QColor MarkColour(CoachMark::Kind kind) {
    return MarkLooks[kind].colour;
}

QString MarkFigure(const CoachMark& mark) {
    if (mark.kind == CoachMark::None)
        return QString();
    return mark.kind == CoachMark::Draw ? QStringLiteral("=") : QString::number(mark.moves);
}

QString HintText(const CoachMark& best) {
    if (best.kind == CoachMark::None)
        return QString();
    return QStringLiteral("Conseil : ") + MarkDescription(best);
}

QString MarkDescription(const CoachMark& mark) {
    QString text = QString::fromUtf8(MarkLooks[mark.kind].description);
    // The other texts have no %1 or %2 for arg to fill.
    if (mark.kind != CoachMark::Win && mark.kind != CoachMark::Loss)
        return text;
    return text.arg(mark.moves).arg(mark.moves > 1 ? QStringLiteral("s") : QString());
}

std::optional<CellValue> SideToMove(TurnState state) {
    if (state == Player1Turn || state == Player2Turn)
        return StateMarks[state];
    return std::nullopt;
}

PositionAnalysis TCoach::Analyse(const TBoard& board, TurnState state) {
    const std::optional<CellValue> side = SideToMove(state);
    if (!side)
        return {};
    if (last_ && last_->board == board && last_->side == *side)
        return last_->analysis;
    try {
        if (!engine_)
            engine_ = std::make_unique<FastSearch>();
        last_ = Analysed{board, *side, AnalysePosition(board, *side, *engine_)};
        return last_->analysis;
    } catch (const std::bad_alloc&) {
        // If the engine could not be allocated, engine_ stays null and the next request tries
        // again.
        return {};
    }
}

} // namespace kadrel
