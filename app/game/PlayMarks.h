// The marks of play that a player may ask the board to show: the cell of the
// last move, until the next one, and the completed line of a game that was
// won, until the next game. Both are derived from the game's history and the
// position the window shows, never kept apart from them.
#pragma once

#include "GameHistory.h"
#include "KadrelTypes.h"

#include <QString>

#include <optional>

namespace kadrel {

struct PlayMarks {
    std::optional<int> lastMove;          // a board index
    std::optional<LineCells> winningLine; // board indexes

    friend bool operator==(const PlayMarks&, const PlayMarks&) = default;
};

// The cell that a move filled between two boards: empty before, a cross or
// a circle after. None when no move lies between them (the same board, a
// forbidden cell placed, a board cleared).
std::optional<int> MovedCell(const TBoard& before, const TBoard& after);

// The marks of the position shown. Its last move is the one that led to it
// from the position the history holds (the game flow shows a position a
// moment before the history records it), or, once recorded, from the one
// recorded before it. A game that ended with a win shows its line.
PlayMarks PlayMarksOf(const GameHistory& history, const GamePoint& shown);

// What a screen reader adds to a cell's description: "dernier coup",
// "ligne gagnante", both, or nothing.
QString PlayMarkDescription(const PlayMarks& marks, int cell);

} // namespace kadrel
