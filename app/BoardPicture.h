// The board picture: 121 x 121 pixels, one 30 x 30 cell picture per cell and a
// white line along the right and bottom edges; the same board drawn afresh at
// a larger scale; and where its cells lie at any scale. BoardView shows it.
#pragma once

#include "CellShapes.h"
#include "KadrelResources.h"
#include "KadrelTypes.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>

namespace kadrel {

// The cells, and one more pixel column and row that no cell covers.
constexpr int BoardPictureSize = BoardSide * CellPictureSize + 1;

// Paints all 16 cells of the picture from the board with CellBitmaps. A null
// picture is first created at the board's size and filled with white; pixel
// column and row 120 are never painted.
void PaintBoard(QImage& picture, const TBoard& board);

// The board drawn afresh `scale` times as large as its picture (a zoom, a
// screen's scale factor, or both): each cell drawn by CellPictureAt in the
// pixels that CellPixels gives it, the rest white. At scale 1 it is the
// picture that PaintBoard paints.
QImage BoardPictureAt(const TBoard& board, qreal scale);

// The cell of a board index: x the column, y the row.
QPoint CellOfIndex(int index);

// The side of the board shown `scale` times as large as its picture.
int BoardSideAt(qreal scale);
// The pixels of a cell (x the column, y the row) on the board shown at
// `scale`; at 1, the 30 x 30 pixels of the picture from (30x, 30y).
QRect CellPixels(QPoint cell, qreal scale = 1);
// The cell that a pixel of the board shown at `scale` lies in; none outside
// the cells.
std::optional<QPoint> CellUnderPixel(QPoint pixel, qreal scale = 1);

} // namespace kadrel
