#include "BoardPicture.h"

#include "BoardAccessible.h"
#include "BoardKeys.h"
#include "KadrelResources.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <utility>
#include <vector>

namespace kadrel {

namespace {

// The focus frame covers the cell's bevel and one pixel inside it, so that it
// stands out on every cell picture.
constexpr int FocusFrameWidth = 3;

// The coach draws inside the cells' bevel: a corner in the colour of the
// result, the figure in the middle, and a light highlight on the advised cell.
constexpr int CellBevel = 2;
constexpr int MarkCorner = 9;
constexpr int MarkFigurePixels = 13;
const QColor HintColour(255, 215, 0, 150);
// The colour of each kind of mark, indexed by CoachMark::Kind: green, grey
// and orange, each dark enough to be read as text (a contrast of 4.5 to 1 or
// more) on a white cell and on the hint's highlight.
const std::array<QColor, 4> MarkColours = {QColor(), QColor(0, 115, 0), QColor(96, 96, 96),
                                           QColor(168, 72, 0)};

// The cell of a board index: x the column, y the row.
QPoint CellAt(int index) {
    return QPoint(CellColumn(index), CellRow(index));
}

// Where the coach draws in a cell: inside its bevel.
QRect CellInside(int index) {
    return CellPixels(CellAt(index)).adjusted(CellBevel, CellBevel, -CellBevel, -CellBevel);
}

} // namespace

QColor MarkColour(CoachMark::Kind kind) {
    return MarkColours[kind];
}

QRect CellPixels(QPoint cell) {
    return QRect(CellPictureSize * cell.x(), CellPictureSize * cell.y(), CellPictureSize,
                 CellPictureSize);
}

std::optional<QPoint> CellUnderPixel(QPoint pixel) {
    const auto onCells = [](int coordinate) {
        return coordinate >= 0 && coordinate < BoardSide * CellPictureSize;
    };
    if (!onCells(pixel.x()) || !onCells(pixel.y()))
        return std::nullopt;
    return QPoint(pixel.x() / CellPictureSize, pixel.y() / CellPictureSize);
}

void PaintBoard(QImage& picture, const TBoard& board) {
    if (picture.isNull()) {
        picture = QImage(BoardPictureSize, BoardPictureSize, QImage::Format_RGB32);
        picture.fill(Qt::white);
    }
    QPainter painter(&picture);
    // Every pixel of a cell is replaced: no blending, no scaling.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int x = 0; x < BoardSide; ++x) {
        for (int y = 0; y < BoardSide; ++y) {
            const QImage& cell = CellBitmaps.at(board[CellIndex(x, y)]);
            painter.drawImage(QPoint(CellPictureSize * x, CellPictureSize * y), cell);
        }
    }
}

namespace {

// For each device pixel along a side of the scaled picture, the picture's
// pixel that holds its centre.
std::vector<int> SourcePixels(int pictureSide, qreal scale) {
    const int deviceSide = qRound(pictureSide * scale);
    std::vector<int> source;
    source.reserve(deviceSide);
    for (int device = 0; device < deviceSide; ++device)
        source.push_back(std::min(pictureSide - 1, qFloor((device + 0.5) / scale)));
    return source;
}

// The device pixels that show the picture's pixels from `first` to `last`.
std::pair<int, int> DevicePixels(const std::vector<int>& source, int first, int last) {
    const auto begin = std::lower_bound(source.begin(), source.end(), first);
    const auto end = std::upper_bound(source.begin(), source.end(), last);
    return {static_cast<int>(begin - source.begin()), static_cast<int>(end - source.begin()) - 1};
}

bool ShowsForbiddenCell(const QImage& picture, int index) {
    return picture.copy(CellPixels(CellAt(index))) ==
           CellBitmaps.at(Forbidden).convertToFormat(picture.format());
}

// Redraws the checks inside a forbidden cell of the scaled picture, as many
// device pixels wide as the scale's whole part, in the cell picture's two
// colours and from the same corner colour.
void DrawRegularChecks(QImage& scaled, const QImage& picture, int index, qreal scale,
                       const std::vector<int>& columns, const std::vector<int>& rows) {
    const QRect inside = CellInside(index);
    const QRgb corner = picture.pixel(inside.topLeft());
    const QRgb other = picture.pixel(inside.topLeft() + QPoint(1, 0));
    const int check = std::max(1, qFloor(scale));
    const auto [left, right] = DevicePixels(columns, inside.left(), inside.right());
    const auto [top, bottom] = DevicePixels(rows, inside.top(), inside.bottom());
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            scaled.setPixel(x, y, ((x - left) / check + (y - top) / check) % 2 ? other : corner);
}

// Draws the picture at the view's top-left corner: pixel for pixel at scale
// 1, else in the screen's own pixels from the device pixel nearest to that
// corner.
void DrawPicture(QPainter& painter, const QImage& picture, qreal scale) {
    if (qFuzzyCompare(scale, 1.0)) {
        painter.drawImage(QPoint(0, 0), picture);
        return;
    }
    const QTransform toDevice = painter.deviceTransform();
    const QPointF corner = toDevice.map(QPointF(0, 0));
    painter.save();
    painter.setWorldTransform(toDevice.inverted());
    painter.drawImage(QPoint(qRound(corner.x()), qRound(corner.y())),
                      ScaledBoardPicture(picture, scale));
    painter.restore();
}

} // namespace

QImage ScaledBoardPicture(const QImage& picture, qreal scale) {
    if (picture.isNull())
        return {};
    const std::vector<int> columns = SourcePixels(picture.width(), scale);
    const std::vector<int> rows = SourcePixels(picture.height(), scale);
    QImage scaled(static_cast<int>(columns.size()), static_cast<int>(rows.size()),
                  picture.format());
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x)
            scaled.setPixel(x, y, picture.pixel(columns[x], rows[y]));
    for (int index = 0; index < CellCount; ++index)
        if (ShowsForbiddenCell(picture, index))
            DrawRegularChecks(scaled, picture, index, scale, columns, rows);
    return scaled;
}

BoardView::BoardView(QWidget* parent) : QWidget(parent) {
    InstallBoardAccessibility();
    setFixedSize(BoardPictureSize, BoardPictureSize);
    setFocusPolicy(Qt::StrongFocus);
}

void BoardView::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void BoardView::SetCells(const TBoard& cells) {
    const TBoard before = cells_;
    cells_ = cells;
    for (int index = 0; index < CellCount; ++index)
        if (cells[index] != before[index])
            NotifyCellChanged(this, CellAt(index));
}

void BoardView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // On a scaled screen each picture pixel becomes a sharp block, not a blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    DrawPicture(painter, picture_, devicePixelRatioF());
    if (!coach_.IsEmpty())
        PaintCoach(painter);
    if (showsFocusFrame_)
        PaintFocusFrame(painter);
}

void BoardView::PaintFocusFrame(QPainter& painter) const {
    const QRect cell = CellPixels(focusedCell_);
    const QColor colour = palette().color(QPalette::Highlight);
    const QRect inner =
        cell.adjusted(FocusFrameWidth, FocusFrameWidth, -FocusFrameWidth, -FocusFrameWidth);
    // Four solid bands: no pen, so no anti-aliasing nor half pixels.
    painter.fillRect(QRect(cell.topLeft(), QSize(cell.width(), FocusFrameWidth)), colour);
    painter.fillRect(QRect(cell.left(), inner.bottom() + 1, cell.width(), FocusFrameWidth), colour);
    painter.fillRect(QRect(cell.left(), inner.top(), FocusFrameWidth, inner.height()), colour);
    painter.fillRect(QRect(inner.right() + 1, inner.top(), FocusFrameWidth, inner.height()),
                     colour);
}

void BoardView::SetCoach(const CoachMarks& marks) {
    if (marks == coach_)
        return;
    const CoachMarks before = coach_;
    coach_ = marks;
    update();
    for (int index = 0; index < CellCount; ++index)
        if (CellDescription(marks, index) != CellDescription(before, index))
            NotifyCellDescribed(this, CellAt(index));
}

void BoardView::PaintCoach(QPainter& painter) const {
    painter.save();
    if (coach_.hintCell) {
        painter.fillRect(CellInside(*coach_.hintCell), HintColour);
    }
    QFont figureFont = font();
    figureFont.setPixelSize(MarkFigurePixels);
    figureFont.setBold(true);
    painter.setFont(figureFont);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index = 0; index < CellCount; ++index) {
        const CoachMark& mark = coach_.cells[index];
        if (mark.kind == CoachMark::None)
            continue;
        const QRect inside = CellInside(index);
        const QColor colour = MarkColour(mark.kind);
        const QPoint corner = inside.topLeft();
        const QPoint corners[3] = {corner, corner + QPoint(MarkCorner, 0),
                                   corner + QPoint(0, MarkCorner)};
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(corners, 3);
        painter.setPen(colour);
        painter.drawText(inside, Qt::AlignCenter, MarkFigure(mark));
    }
    painter.restore();
}

void BoardView::SetFocusFrameShown(bool shown) {
    if (showsFocusFrame_ == shown)
        return;
    showsFocusFrame_ = shown;
    update();
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    // A mouse player sees the board exactly as it is drawn.
    SetFocusFrameShown(false);
    // The pixel under the pointer is the one its position lies in: floored,
    // not rounded (under a fractional scale factor the position has a
    // fraction, and rounding would give the last pixel of a cell to the next).
    const QPointF position = event->position();
    const QPoint pixel(qFloor(position.x()), qFloor(position.y()));
    emit cellPressed(event->buttons(), CellUnderPixel(pixel));
}

void BoardView::keyPressEvent(QKeyEvent* event) {
    const BoardKey* key = FindBoardKey(event->key(), event->modifiers());
    if (!key) {
        QWidget::keyPressEvent(event);
        return;
    }
    SetFocusFrameShown(true);
    if (key->press == Qt::NoButton) {
        MoveFocus(MovedCell(focusedCell_, key->step));
    } else if (!event->isAutoRepeat()) {
        // One press per key press, as a mouse button gives.
        emit cellPressed(key->press, focusedCell_);
    }
}

void BoardView::SetFocusedCell(QPoint cell) {
    if (cell != focusedCell_)
        MoveFocus(cell);
}

void BoardView::MoveFocus(QPoint cell) {
    focusedCell_ = cell;
    update();
    if (hasFocus())
        AnnounceFocusedCell();
}

void BoardView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Qt announces the focus of the whole board right after this handler; the
    // focused cell is announced after it, so that a screen reader lands on it.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            AnnounceFocusedCell();
    });
}

void BoardView::AnnounceFocusedCell() {
    NotifyCellFocused(this, focusedCell_);
}

} // namespace kadrel
