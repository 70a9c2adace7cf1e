// What the board shows of the coach: a mark per Empty cell, telling what
// playing it leads to with perfect play, and the cell a hint advised. A light
// header for whoever draws or reads the marks; the analysis behind them is
// the coach's (Coach.h).
#pragma once

#include "KadrelTypes.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace kadrel {

// What playing a cell leads to, as the board shows it.
struct CoachMark {
    enum Kind : std::uint8_t { None = 0, Win = 1, Draw = 2, Loss = 3 };
    Kind kind = None;
    // A win: the moves of the side to move, this one included, until its
    // line; a loss: the moves of the other side until its line; 0 otherwise.
    int moves = 0;

    friend bool operator==(const CoachMark&, const CoachMark&) = default;
};

// A mark per cell (by board index) when the analysis is shown, and the
// advised cell, with what it leads to, when a hint was asked for.
struct CoachMarks {
    std::array<CoachMark, CellCount> cells{};
    std::optional<int> hintCell;
    CoachMark advice;

    bool IsEmpty() const { return !hintCell && cells == std::array<CoachMark, CellCount>{}; }
    friend bool operator==(const CoachMarks&, const CoachMarks&) = default;
};

// A mark's figure: "+2" for a win in 2 moves, "\u22122" (a minus sign) for a
// loss in 2, "=" for no winner.
QString MarkFigure(const CoachMark& mark);

// The status bar's text for the advised cell: "Conseil : victoire en 2 coups".
QString HintText(const CoachMark& best);
// A screen reader's description of a cell's mark: "victoire en 2 coups";
// empty for a cell without one.
QString MarkDescription(const CoachMark& mark);
// A screen reader's description of a board cell (by index): its mark, and for
// the advised cell "conseillée : " and where it leads.
QString CellDescription(const CoachMarks& marks, int cell);

} // namespace kadrel
