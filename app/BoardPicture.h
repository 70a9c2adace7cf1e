// The board picture: 121 x 121 pixels, one 30 x 30 cell picture per cell and a
// white line along the right and bottom edges, and the control that shows it.
#pragma once

#include "KadrelResources.h"
#include "KadrelTypes.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace kadrel {

// The cells, and one more pixel column and row that no cell covers.
constexpr int BoardPictureSize = BoardSide * CellPictureSize + 1;

// Paints all 16 cells of the picture from the board with CellBitmaps. A null
// picture is first created at the board's size and filled with white; pixel
// column and row 120 are never painted.
void PaintBoard(QImage& picture, const TBoard& board);

// Shows the board picture pixel for pixel and reports presses on it. It repaints
// from the last picture it was given, never from the board.
class BoardView : public QWidget {
    Q_OBJECT

public:
    explicit BoardView(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

signals:
    // buttons: every button held at the press, the pressed one included;
    // position: the pixel of the picture under the pointer.
    void mousePressed(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};

} // namespace kadrel
