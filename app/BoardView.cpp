#include "BoardView.h"

#include "BoardAccessible.h"
#include "BoardKeys.h"
#include "KadrelResources.h"
#include "PlayMarks.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace kadrel {

namespace {

// The thicknesses of the marks drawn over the picture, in the picture's
// pixels; a larger zoom makes each a whole number of the view's pixels.
//
// The focus frame covers the cell's bevel and one pixel inside it, so that it
// stands out on every cell picture.
constexpr int FocusFrameWidth = 3;
// The last move's outline: a dark band over the cell's bevel, where it meets
// the grey bevels of the neighbours, and a light band inside it, where it
// meets the cell's blue or red mark.
constexpr int LastMoveDarkWidth = 2;
constexpr int LastMoveLightWidth = 1;
// The winning line: a dark stroke edged with light on both sides, from a
// little before the centre of its first cell to a little past the centre of
// its last.
constexpr int LineDarkWidth = 4;
constexpr int LineLightWidth = 1;
constexpr int LineReach = 8;
const PlayMarkColours PlayInks = {QColor(0, 0, 0), QColor(255, 255, 255)};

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

// A thickness of the picture's pixels at a scale: a whole number of pixels,
// one at least.
int Scaled(int pixels, qreal scale) {
    return std::max(1, qRound(pixels * scale));
}

// Where the coach draws in a cell of the picture: inside its bevel.
QRect CellInside(int index) {
    return CellPixels(CellOfIndex(index)).adjusted(CellBevel, CellBevel, -CellBevel, -CellBevel);
}

// A frame `width` pixels wide along the inside of `outer`, as four solid
// bands: no pen, so no anti-aliasing nor half pixels.
void FillFrame(QPainter& painter, const QRect& outer, int width, const QColor& colour) {
    const QRect inner = outer.adjusted(width, width, -width, -width);
    painter.fillRect(QRect(outer.topLeft(), QSize(outer.width(), width)), colour);
    painter.fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), inner.top(), width, inner.height()), colour);
    painter.fillRect(QRect(inner.right() + 1, inner.top(), width, inner.height()), colour);
}

// The width nearest to `width` that has the parity of `side`: a stroke along
// the middle of a cell then covers whole pixels.
int StrokeWidth(qreal width, int side) {
    const int rounded = qRound(width);
    return (rounded - side) % 2 == 0 ? rounded : rounded + 1;
}

} // namespace

QColor MarkColour(CoachMark::Kind kind) {
    return MarkColours[kind];
}

PlayMarkColours PlayMarkColour() {
    return PlayInks;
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
    update();
    for (int index = 0; index < CellCount; ++index)
        if (cells[index] != before[index])
            NotifyCellChanged(this, CellOfIndex(index));
}

void BoardView::SetZoom(int percent) {
    Q_ASSERT(std::find(BoardZooms.begin(), BoardZooms.end(), percent) != BoardZooms.end());
    zoom_ = percent;
    setFixedSize(QSize(BoardSideAt(Scale()), BoardSideAt(Scale())));
    update();
}

QRect BoardView::CellRect(QPoint cell) const {
    return CellPixels(cell, Scale());
}

std::optional<QPoint> BoardView::CellAt(QPoint pixel) const {
    return CellUnderPixel(pixel, Scale());
}

void BoardView::SetLastMove(std::optional<int> cell) {
    if (cell != lastMove_)
        ChangeDescribedMarks([&] { lastMove_ = cell; });
}

void BoardView::SetWinningLine(std::optional<LineCells> line) {
    if (line != winningLine_)
        ChangeDescribedMarks([&] { winningLine_ = line; });
}

QString BoardView::CellDescription(int index) const {
    QStringList parts = {kadrel::CellDescription(coach_, index),
                         PlayMarkDescription({lastMove_, winningLine_}, index)};
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

void BoardView::ChangeDescribedMarks(const std::function<void()>& change) {
    std::array<QString, CellCount> before;
    for (int index = 0; index < CellCount; ++index)
        before[index] = CellDescription(index);
    change();
    update();
    for (int index = 0; index < CellCount; ++index)
        if (CellDescription(index) != before[index])
            NotifyCellDescribed(this, CellOfIndex(index));
}

void BoardView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintBoardPicture(painter);
    if (!coach_.IsEmpty())
        PaintCoach(painter);
    if (winningLine_)
        PaintWinningLine(painter);
    if (lastMove_)
        PaintLastMove(painter);
    if (showsFocusFrame_)
        PaintFocusFrame(painter);
}

void BoardView::PaintBoardPicture(QPainter& painter) {
    if (picture_.isNull())
        return;
    const qreal scale = Scale() * devicePixelRatioF();
    if (qFuzzyCompare(scale, 1.0)) {
        painter.drawImage(QPoint(0, 0), picture_);
        return;
    }
    if (!qFuzzyCompare(scale, drawnScale_) || cells_ != drawnCells_) {
        drawnBoard_ = BoardPictureAt(cells_, scale);
        drawnCells_ = cells_;
        drawnScale_ = scale;
    }
    // In the screen's own pixels, from the one nearest to the view's corner:
    // one pixel of the drawing is one of the screen, never blurred.
    const QTransform toDevice = painter.deviceTransform();
    const QPointF corner = toDevice.map(QPointF(0, 0));
    painter.save();
    painter.setWorldTransform(toDevice.inverted());
    painter.drawImage(QPoint(qRound(corner.x()), qRound(corner.y())), drawnBoard_);
    painter.restore();
}

void BoardView::PaintFocusFrame(QPainter& painter) const {
    FillFrame(painter, CellRect(focusedCell_), Scaled(FocusFrameWidth, Scale()),
              palette().color(QPalette::Highlight));
}

void BoardView::PaintLastMove(QPainter& painter) const {
    const QRect cell = CellRect(CellOfIndex(*lastMove_));
    const int dark = Scaled(LastMoveDarkWidth, Scale());
    FillFrame(painter, cell, dark, PlayInks.dark);
    FillFrame(painter, cell.adjusted(dark, dark, -dark, -dark), Scaled(LastMoveLightWidth, Scale()),
              PlayInks.light);
}

void BoardView::PaintWinningLine(QPainter& painter) const {
    const qreal scale = Scale();
    const QRect firstCell = CellRect(CellOfIndex(winningLine_->front()));
    const QPointF first = QRectF(firstCell).center();
    const QPointF last = QRectF(CellRect(CellOfIndex(winningLine_->back()))).center();
    const QPointF along = (last - first) / std::hypot(last.x() - first.x(), last.y() - first.y());
    // A stroke along a row or a column has its edges and its ends on pixel
    // edges: its width has the parity of the cell's side, and it reaches a
    // whole number of pixels plus the half pixel of an odd side's centre.
    const int side = firstCell.width();
    const int dark = StrokeWidth(LineDarkWidth * scale, side);
    const int light = Scaled(LineLightWidth, scale);
    const qreal reach = Scaled(LineReach, scale) + (side % 2) / 2.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const auto stroke = [&](const QColor& colour, int width, qreal beyond) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(first - along * beyond, last + along * beyond);
    };
    stroke(PlayInks.light, dark + 2 * light, reach + light);
    stroke(PlayInks.dark, dark, reach);
    painter.restore();
}

void BoardView::SetCoach(const CoachMarks& marks) {
    if (marks != coach_)
        ChangeDescribedMarks([&] { coach_ = marks; });
}

void BoardView::PaintCoach(QPainter& painter) const {
    painter.save();
    // Drawn in the picture's pixels, and grown with the board.
    painter.scale(Scale(), Scale());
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
    emit cellPressed(event->buttons(), CellAt(pixel));
}

void BoardView::keyPressEvent(QKeyEvent* event) {
    const BoardKey* key = FindBoardKey(event->key(), event->modifiers());
    if (!key) {
        QWidget::keyPressEvent(event);
        return;
    }
    SetFocusFrameShown(true);
    if (key->press == Qt::NoButton) {
        MoveFocus(SteppedCell(focusedCell_, key->step));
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
