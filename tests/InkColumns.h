// Where the text shows in a picture of the screen or of a widget: the first
// and the last column of an area that hold a pixel much darker than the
// background. A text clipped by its widget has less ink than its own width.
#pragma once

#include <QImage>
#include <QRect>

#include <utility>

namespace kadrel::test {

// The columns are those of the picture; -1 and -1 when the area has no ink.
inline std::pair<int, int> InkColumns(const QImage& picture, const QRect& area) {
    int first = -1, last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(picture.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

} // namespace kadrel::test
