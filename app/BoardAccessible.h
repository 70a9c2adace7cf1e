// The board as screen readers read it: a table of 4 rows and 4 columns whose
// cells are named after their place and what they hold ("Ligne 2, colonne 3 :
// croix"), the focused cell in the focused state. The board view tells the
// readers when a cell changes and when the focus moves to another cell.
#pragma once

#include "KadrelTypes.h"

#include <QPoint>
#include <QString>

#include <array>
#include <string_view>

namespace kadrel {

class BoardView;

// What a reader says of each cell value, indexed by CellValue.
constexpr std::array<std::string_view, CellValueCount> CellValueNames = {"vide", "interdite",
                                                                         "croix", "rond"};

// The name of the cell in column x and row y (0 to 3) holding `value`.
QString CellAccessibleName(int x, int y, CellValue value);

// Makes every BoardView readable as that table. Installing it again changes
// nothing.
void InstallBoardAccessibility();

// Tells the readers that the cell (x the column, y the row) of the view now
// holds another value, or that it has become the focused cell.
void NotifyCellChanged(BoardView* view, QPoint cell);
void NotifyCellFocused(BoardView* view, QPoint cell);
// ... or that the coach's description of the cell has changed.
void NotifyCellDescribed(BoardView* view, QPoint cell);

} // namespace kadrel
