/*
 * Computes margins, window sizes and zoom steps from the values passed in, and keeps no state. The
 * list made by OfferedZooms, in the order of BoardZooms, is what the other zoom functions choose
 * from.
 */
#include "WindowGeometry.h"

#include "ViewChoices.h"

#include <QtMath>

#include <algorithm>

namespace kadrel {

namespace {

// The margin of the specified window, between the board and its edges.
constexpr int NormalMargin = 16;

} // namespace

int BoardMarginAt(int zoom) {
    // At zoom 110, against a normal zoom of 100, 17.6 rounds to 18; whole-number division would
    // give 17.
    return qRound(NormalMargin * zoom / qreal(NormalZoom));
}

QSize ClientAreaAt(int zoom, int boardSide) {
    const int side = boardSide + 2 * BoardMarginAt(zoom);
    return QSize(side, side);
}

QList<int> OfferedZooms(const std::function<QSize(int)>& frameAt, QSize available) {
    QList<int> offered;
    for (const int zoom : BoardZooms) {
        const QSize frame = frameAt(zoom);
        if (zoom == NormalZoom ||
            (frame.width() <= available.width() && frame.height() <= available.height()))
            offered << zoom;
    }
    return offered;
}

int ShownZoom(int chosen, const QList<int>& offered) {
    int shown = NormalZoom;
    for (const int zoom : offered)
        if (zoom <= chosen)
            shown = std::max(shown, zoom);
    return shown;
}

std::optional<int> LargerZoom(int zoom, const QList<int>& offered) {
    // The first match is the nearest only if the list rises; SmallerZoom takes the last match for
    // the same reason.
    for (const int larger : offered)
        if (larger > zoom)
            return larger;
    return std::nullopt;
}

std::optional<int> SmallerZoom(int zoom, const QList<int>& offered) {
    std::optional<int> smaller;
    for (const int candidate : offered)
        if (candidate < zoom)
            smaller = candidate;
    return smaller;
}

QRect KeptInside(const QRect& frame, const QRect& area) {
    QPoint topLeft = frame.topLeft();
    // QRect's right() is left + width - 1, hence the + 1. In an area from 0 to 999, a frame 300
    // wide at 800 moves to 700; one 1200 wide gets -200, which the outer max brings back to 0.
    topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - frame.width())));
    topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - frame.height())));
    return QRect(topLeft, frame.size());
}

} // namespace kadrel
