// The board picture: 121 x 121 pixels, one 30 x 30 cell picture per cell and a
// white line along the right and bottom edges, and the control that shows it.
#pragma once

#include "CoachMarks.h"
#include "KadrelResources.h"
#include "KadrelTypes.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <optional>

namespace kadrel {

// The cells, and one more pixel column and row that no cell covers.
constexpr int BoardPictureSize = BoardSide * CellPictureSize + 1;

// Paints all 16 cells of the picture from the board with CellBitmaps. A null
// picture is first created at the board's size and filled with white; pixel
// column and row 120 are never painted.
void PaintBoard(QImage& picture, const TBoard& board);

// The picture as a screen scaled by `scale` shows it, in the screen's own
// pixels: each pixel of the picture becomes a block of device pixels (the
// nearest one's colour, no blur), but for the checks of a forbidden cell. A
// fractional scale cannot split them evenly (at 1.5 they would be 1 or 2
// device pixels wide), so they are drawn anew as checks of a whole number of
// device pixels. At scale 2 this is the plain enlargement.
QImage ScaledBoardPicture(const QImage& picture, qreal scale);

// The colour of a coach mark's corner and figure.
QColor MarkColour(CoachMark::Kind kind);

// The pixels of a cell (x the column, y the row) in the picture.
QRect CellPixels(QPoint cell);
// The cell that a pixel of the picture lies in; none outside the cells.
std::optional<QPoint> CellUnderPixel(QPoint pixel);

// Shows the board picture pixel for pixel and reports presses on it. It repaints
// from the last picture it was given, never from the board.
//
// It also lets the board be played with the keyboard (BoardKeys): it holds
// the focused cell, draws a focus frame around it once a key has been used
// (until the next mouse press) and reports the keys that press a cell. Screen
// readers read it as a table of 16 named cells (BoardAccessible).
class BoardView : public QWidget {
    Q_OBJECT

public:
    explicit BoardView(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

    // The cells that the picture shows, as screen readers read them. The view
    // keeps its own copy, taken when the picture is drawn, so that readers
    // hear what the picture shows: the game flow writes Board a step before
    // it draws it.
    void SetCells(const TBoard& cells);
    const TBoard& Cells() const { return cells_; }

    // What the coach shows over the picture: the cells' marks and the
    // advised cell. Nothing by default, so a player who does not ask for it
    // sees the picture alone.
    void SetCoach(const CoachMarks& marks);
    const CoachMarks& Coach() const { return coach_; }

    // The focused cell: x the column, y the row, 0 to 3. The keys move it,
    // and so does a hint, so that the advised cell is the one a key plays.
    QPoint FocusedCell() const { return focusedCell_; }
    void SetFocusedCell(QPoint cell);
    bool ShowsFocusFrame() const { return showsFocusFrame_; }

signals:
    // A press on a cell (x the column, y the row), or on no cell (the white
    // line along the edges), from the mouse or from the keys alike. buttons:
    // for the mouse, every button held at the press, the pressed one
    // included; for a key, the button it stands for.
    void cellPressed(Qt::MouseButtons buttons, std::optional<QPoint> cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The frame around the focused cell, drawn over the picture in the
    // window's highlight colour; the picture itself is never drawn on.
    void PaintFocusFrame(QPainter& painter) const;
    // The coach's marks (a coloured corner and a figure in each cell) and
    // the advised cell's highlight, drawn over the picture.
    void PaintCoach(QPainter& painter) const;
    void SetFocusFrameShown(bool shown);
    void MoveFocus(QPoint cell);
    void AnnounceFocusedCell();

    QImage picture_;
    TBoard cells_{};
    CoachMarks coach_;
    QPoint focusedCell_;
    bool showsFocusFrame_ = false;
};

} // namespace kadrel
