// The cell pictures drawn afresh at any size, for a board shown larger than
// its pictures: the same shapes in the same colours, so that a larger cell
// shows a crisp, even frame, cross and ring instead of pixels doubled unevenly
// (at 150 % some picture pixels would become one screen pixel and others two).
//
// Each shape is described in the 30 x 30 units of the cell pictures and tested
// at the centre of every pixel: at 30 x 30 each picture drawn here is the
// cell picture of CellBitmaps, pixel for pixel.
#pragma once

#include "KadrelTypes.h"

#include <QImage>
#include <QSize>

namespace kadrel {

// The picture of a cell holding `value`, `size` pixels large (a board on a
// screen scaled by 1.25 has cells of 37 and 38 pixels). A forbidden cell's
// checks are squares of whole pixels, as many as the 30-pixel picture fits in
// the smaller side (1 at 45 pixels, 2 at 60, 3 at 90), starting white in the
// top-left corner of the inside.
QImage CellPictureAt(CellValue value, QSize size);

} // namespace kadrel
