#include "CellShapes.h"

#include "KadrelResources.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace kadrel {

namespace {

// The units of the cell pictures: the cell is 30 wide, its bevel 2.
constexpr double Side = CellPictureSize;
constexpr double Bevel = 2;
constexpr double Middle = Side / 2;

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb DarkGrey = qRgb(128, 128, 128);
const QRgb LightGrey = qRgb(192, 192, 192);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Red = qRgb(255, 0, 0);

// The cross: two strokes along the diagonals, 5 units wide along a row.
constexpr double CrossHalfWidth = 2.5;
// The ring: the squared distances from the middle between which it is red.
// The picture's ring lies between about 9.2 and 13.5 units; these bounds
// sit halfway between the pixel centres just in and just out of it.
constexpr double RingInnerSquared = 85.5;
constexpr double RingOuterSquared = 181.5;

// A point of the cell in units, taken at the centre of pixel (x, y).
struct Point {
    double u, v;
};

// The sunken bevel: each pixel takes the colour of the nearest edge, dark for
// the top and left, light for the bottom and right; where a top or bottom
// edge is as near as a side one, the top or bottom one wins, which gives
// the picture's two odd corners (only (29, 1) light at the top right, only
// (0, 28) dark at the bottom left).
QRgb BevelColour(Point p) {
    const double toTop = p.v, toBottom = Side - p.v;
    const double toLeft = p.u, toRight = Side - p.u;
    if (std::min(toTop, toBottom) <= std::min(toLeft, toRight))
        return toTop < toBottom ? DarkGrey : LightGrey;
    return toLeft < toRight ? DarkGrey : LightGrey;
}

bool OnBevel(Point p) {
    return std::min({p.u, p.v, Side - p.u, Side - p.v}) < Bevel;
}

bool OnCross(Point p) {
    return std::abs(p.u - p.v) <= CrossHalfWidth || std::abs(p.u + p.v - Side) <= CrossHalfWidth;
}

bool OnRing(Point p) {
    const double squared = (p.u - Middle) * (p.u - Middle) + (p.v - Middle) * (p.v - Middle);
    return squared >= RingInnerSquared && squared <= RingOuterSquared;
}

// The colour of a pixel of the inside, (x, y) counted from the inside's own
// top-left pixel for the checks.
QRgb InsideColour(CellValue value, Point p, int x, int y, int check) {
    switch (value) {
    case Forbidden:
        return (x / check + y / check) % 2 ? Black : White;
    case Cross:
        return OnCross(p) ? Blue : White;
    case Circle:
        return OnRing(p) ? Red : White;
    case Empty:
        break;
    }
    return White;
}

// The first pixel along a side of `pixels` whose centre lies past the bevel.
int FirstInsidePixel(int pixels) {
    int first = 0;
    while ((first + 0.5) * Side / pixels < Bevel)
        ++first;
    return first;
}

} // namespace

QImage CellPictureAt(CellValue value, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    const int check = std::max(1, std::min(size.width(), size.height()) / CellPictureSize);
    const int left = FirstInsidePixel(size.width());
    const int top = FirstInsidePixel(size.height());
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const Point p{(x + 0.5) * Side / size.width(), (y + 0.5) * Side / size.height()};
            line[x] =
                OnBevel(p) ? BevelColour(p) : InsideColour(value, p, x - left, y - top, check);
        }
    }
    return picture;
}

} // namespace kadrel
