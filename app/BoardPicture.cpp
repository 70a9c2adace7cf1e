/*
 * Draws the board and maps between cells and pixels. CellPixels builds each rectangle from the
 * edges that CellStart rounds; BoardPictureAt draws into these rectangles and CellUnderPixel
 * searches them, so a pixel belongs to the cell drawn there. PaintBoard instead copies ready
 * bitmaps at fixed positions into the caller's picture.
 */
#include "BoardPicture.h"

#include <QPainter>
#include <QtMath>

namespace kadrel {

namespace {

// Where the cell of column or row `index` begins, on the board at a scale.
int CellStart(int index, qreal scale) {
    // Rounds the whole product, so errors don't add up from cell to cell: at scale 1.25 the starts
    // are 0, 38, 75 and 113.
    return qRound(CellPictureSize * index * scale);
}

} // namespace

QPoint CellOfIndex(int index) {
    return QPoint(CellColumn(index), CellRow(index));
}

int BoardSideAt(qreal scale) {
    return qRound(BoardPictureSize * scale);
}

QRect CellPixels(QPoint cell, qreal scale) {
    const QPoint topLeft(CellStart(cell.x(), scale), CellStart(cell.y(), scale));
    // QRect includes this corner, so it lies one pixel before the next start: at 1.25, column 0 is
    // 38 pixels wide and column 1 is 37, with no gap.
    const QPoint bottomRight(CellStart(cell.x() + 1, scale) - 1,
                             CellStart(cell.y() + 1, scale) - 1);
    return QRect(topLeft, bottomRight);
}

std::optional<QPoint> CellUnderPixel(QPoint pixel, qreal scale) {
    for (int x = 0; x < BoardSide; ++x)
        for (int y = 0; y < BoardSide; ++y)
            if (CellPixels(QPoint(x, y), scale).contains(pixel))
                return QPoint(x, y);
    return std::nullopt;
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

QImage BoardPictureAt(const TBoard& board, qreal scale) {
    const int side = BoardSideAt(scale);
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int index = 0; index < CellCount; ++index) {
        const QRect cell = CellPixels(CellOfIndex(index), scale);
        // Rounding can make neighbours differ by a pixel, hence a size for each cell.
        painter.drawImage(cell.topLeft(), CellPictureAt(board[index], cell.size()));
    }
    return picture;
}

} // namespace kadrel
