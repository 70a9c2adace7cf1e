// The board as screen readers read it: a table of 4 rows and 4 columns whose
// cells are named after their place and what they hold ("Ligne 2, colonne 3 :
// croix"), the focused cell in the focused state. Each cell is an item whose
// row and column the table tells, read alone when the keys reach it. The board
// view tells the readers when a cell changes and when the focus moves to
// another cell.
#pragma once

#include "KadrelTypes.h"
#include "Narration.h"

#include <QPoint>

namespace kadrel {

class BoardView;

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
