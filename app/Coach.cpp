#include "Coach.h"

#include <new>

namespace kadrel {

namespace {

struct MarkLook {
    QColor colour;
    const char* hint;        // %1: the moves, %2: "s" for more than one
    const char* description; // the same, for screen readers
};

// Indexed by CoachMark::Kind.
const std::array<MarkLook, 4> MarkLooks = {{
    {QColor(), "", ""},
    {QColor(0, 140, 0), "Conseil : victoire en %1 coup%2", "victoire en %1 coup%2"},
    {QColor(96, 96, 96), "Conseil : personne ne gagne", "personne ne gagne"},
    {QColor(220, 110, 0), "Conseil : défaite en %1 coup%2", "défaite en %1 coup%2"},
}};

QString Filled(const char* text, const CoachMark& mark) {
    QString filled = QString::fromUtf8(text);
    if (mark.kind == CoachMark::Draw)
        return filled;
    return filled.arg(mark.moves).arg(mark.moves > 1 ? QStringLiteral("s") : QString());
}

} // namespace

bool CoachMarks::IsEmpty() const {
    return !hintCell && cells == std::array<CoachMark, CellCount>{};
}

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
    return Filled(MarkLooks[best.kind].hint, best);
}

QString MarkDescription(const CoachMark& mark) {
    return Filled(MarkLooks[mark.kind].description, mark);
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
    try {
        if (!engine_)
            engine_ = std::make_unique<FastSearch>();
        return AnalysePosition(board, *side, *engine_);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

} // namespace kadrel
