#include "BoardPicture.h"

#include "KadrelResources.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace kadrel {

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
    setFixedSize(BoardPictureSize, BoardPictureSize);
}

void BoardView::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void BoardView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // On a scaled screen each picture pixel becomes a sharp block, not a blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), picture_);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    // The pixel under the pointer is the one its position lies in: floored,
    // not rounded (under a fractional scale factor the position has a
    // fraction, and rounding would give the last pixel of a cell to the next).
    const QPointF position = event->position();
    const QPoint pixel(qFloor(position.x()), qFloor(position.y()));
    emit mousePressed(event->buttons(), event->modifiers(), pixel);
}

} // namespace kadrel
