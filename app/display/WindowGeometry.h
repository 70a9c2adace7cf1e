// The main window's geometry at each size of the board: the margins and the
// client area that grow with the board, the sizes on offer on a screen, the
// steps between them, and a grown window kept on its screen. Plain arithmetic
// on sizes and rectangles: the window (BoardZoom.h) measures what only its
// widgets know (its menu bar, its status bar, the desktop's frame) and hands
// it in.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

namespace kadrel {

// The margin around the board in the window's client area at a zoom: 16
// pixels at 100 %, grown with the board.
int BoardMarginAt(int zoom);
// The client area (below the menu bar, above the status bar) that holds a
// board of boardSide pixels at that zoom with its margins.
QSize ClientAreaAt(int zoom, int boardSide);

// The sizes on offer: 100 % always, and every larger one of BoardZooms whose
// window (frameAt: its outer size at a zoom) fits in the available space.
QList<int> OfferedZooms(const std::function<QSize(int)>& frameAt, QSize available);
// The zoom the board is shown at: the chosen one when it is on offer, or
// else the largest smaller one (a screen too small for the chosen size).
int ShownZoom(int chosen, const QList<int>& offered);
// The next size on offer up or down from zoom, if any.
std::optional<int> LargerZoom(int zoom, const QList<int>& offered);
std::optional<int> SmallerZoom(int zoom, const QList<int>& offered);

// The frame moved as little as it takes to lie inside the area; a frame
// larger than the area keeps its top left corner in it.
QRect KeptInside(const QRect& frame, const QRect& area);

} // namespace kadrel
