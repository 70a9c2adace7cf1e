#include "BoardPicture.h"

#include "KadrelResources.h"

#include <QMouseEvent>
#include <QPainter>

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
    emit mousePressed(event->buttons(), event->modifiers(), event->position().toPoint());
}

} // namespace kadrel
