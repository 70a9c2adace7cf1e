#include "BoardPicture.h"

#include "BoardAccessible.h"
#include "BoardKeys.h"
#include "KadrelResources.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QtMath>

namespace kadrel {

namespace {

// The focus frame covers the cell's bevel and one pixel inside it, so that it
// stands out on every cell picture.
constexpr int FocusFrameWidth = 3;

QRect CellRect(QPoint cell) {
    return QRect(CellPictureSize * cell.x(), CellPictureSize * cell.y(), CellPictureSize,
                 CellPictureSize);
}

} // namespace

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
            NotifyCellChanged(this, QPoint(CellColumn(index), CellRow(index)));
}

void BoardView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // On a scaled screen each picture pixel becomes a sharp block, not a blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), picture_);
    if (showsFocusFrame_)
        PaintFocusFrame(painter);
}

void BoardView::PaintFocusFrame(QPainter& painter) const {
    const QRect cell = CellRect(focusedCell_);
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
    emit mousePressed(event->buttons(), event->modifiers(), pixel);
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
