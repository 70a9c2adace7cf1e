// The board's sizes as rows of a Qt Test data table: the zoom in percent and
// the side of a cell at that zoom, in the view's pixels.
#pragma once

#include "BoardView.h"

#include <QTest>

namespace kadrel::test {

inline void AddZoomRows() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("cellSide");
    for (const int zoom : BoardZooms)
        QTest::addRow("%d %%", zoom) << zoom << CellPictureSize * zoom / 100;
}

} // namespace kadrel::test
