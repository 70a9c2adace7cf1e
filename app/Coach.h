// The coach: the exact analysis of a position (PositionAnalysis), told the
// way the window shows it. For each Empty cell a mark: a win of the side to
// move (in how many of its own moves), no winner, or a loss (in how many of
// the other side's moves); the advised cell, the first of the best; and the
// short texts of the status bar and of screen readers.
#pragma once

#include "FastSearch.h"
#include "KadrelTypes.h"
#include "PositionAnalysis.h"

#include <QColor>
#include <QString>

#include <array>
#include <memory>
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

// What the board shows of the coach: a mark per cell (by board index) when
// the analysis is shown, and the advised cell when a hint was asked for.
struct CoachMarks {
    std::array<CoachMark, CellCount> cells{};
    std::optional<int> hintCell;

    bool IsEmpty() const;
    friend bool operator==(const CoachMarks&, const CoachMarks&) = default;
};

CoachMark MarkOf(const MoveResult& result);
std::array<CoachMark, CellCount> MarksOf(const PositionAnalysis& analysis);

// The colour of a mark's corner and figure, and its figure: the moves, or
// "=" for no winner.
QColor MarkColour(CoachMark::Kind kind);
QString MarkFigure(const CoachMark& mark);

// The status bar's text for the advised cell: "Conseil : victoire en 2 coups".
QString HintText(const CoachMark& best);
// A screen reader's description of a cell's mark: "victoire en 2 coups";
// empty for a cell without one.
QString MarkDescription(const CoachMark& mark);

// The side whose move the coach weighs in a state: player 1's cross or
// player 2's circle; none in the other states.
std::optional<CellValue> SideToMove(TurnState state);

// Analyses positions for the window, with one table kept from one position
// to the next. The worst position takes under a millisecond, so it runs on
// the main thread between two events.
class TCoach {
public:
    // The analysis for the side to move in `state`; empty when no player is
    // to move, or the game is over, or there is no memory for the table (the
    // coach then says nothing).
    PositionAnalysis Analyse(const TBoard& board, TurnState state);

private:
    // Made at the first analysis: a player who never asks pays nothing.
    std::unique_ptr<FastSearch> engine_;
    // The last analysis and its position: as a move settles, the window's
    // commands and marks ask for the same position more than once.
    struct Analysed {
        TBoard board;
        CellValue side;
        PositionAnalysis analysis;
    };
    std::optional<Analysed> last_;
};

} // namespace kadrel
