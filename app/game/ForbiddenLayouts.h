// The random layouts of forbidden cells laid out at the start of a game.
//
// Six tested lines of four cells run through the inner 2 x 2 square: the two
// middle columns, the two middle rows and the two long diagonals (three
// pairs). Every border cell lies on exactly one of them; a border cell is
// forbidden only while its whole line is still Empty, so no line is ever
// closed twice.
#pragma once

#include "KadrelTypes.h"

#include <array>

namespace kadrel {

struct CellPosition {
    int x;
    int y;
};

// The order in which the border cells are walked: the top row from the left,
// the right column down from row 1, the bottom row from column 0 to 2, the
// left column from row 1 to 2.
inline constexpr std::array<CellPosition, 12> BorderCellOrder = {{
    {0, 0},
    {1, 0},
    {2, 0},
    {3, 0}, // top row
    {3, 1},
    {3, 2},
    {3, 3}, // right column
    {0, 3},
    {1, 3},
    {2, 3}, // bottom row
    {0, 1},
    {0, 2}, // left column
}};

// Makes the cells of the mode's layout Forbidden, drawing with Random. The
// board is expected all Empty. Custom lays out nothing.
void PlaceForbiddenCells(ForbiddenMode mode, TBoard& board);
// The same with the draws of `draw` (a uniform integer from 0 to n - 1), for
// layouts that must repeat from a seed.
void PlaceForbiddenCells(ForbiddenMode mode, TBoard& board, const RandomSource& draw);

// Whether the tested line through the border cell (x, y) is all Empty.
bool LineThroughIsEmpty(int x, int y, const TBoard& board);

// Forbids the first border cell after a random one, in BorderCellOrder, whose
// line is all Empty. Tests each border cell at most once: when none fits, it
// forbids nothing.
void ForbidRandomBorderCell(TBoard& board);
void ForbidRandomBorderCell(TBoard& board, const RandomSource& draw);

} // namespace kadrel
