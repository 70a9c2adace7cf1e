// The control that shows the board picture (BoardPicture.h), with the marks
// the coach and the view's choices draw over it, its keys and its cells for
// screen readers.
#pragma once

#include "BoardPicture.h"
#include "CoachMarks.h"
#include "ViewChoices.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

namespace kadrel {

// The colour of a coach mark's corner and figure.
QColor MarkColour(CoachMark::Kind kind);

// The two colours of the marks of the last move and of the winning line: a
// dark band that stands out from the grey bevels and the white cells, edged
// with a light one where it meets the blue and red marks, which are too dark
// for it.
struct PlayMarkColours {
    QColor dark;
    QColor light;
};
PlayMarkColours PlayMarkColour();

// Shows the board and reports presses on it: the picture pixel for pixel at
// 100 % on a screen of plain pixels; at a larger zoom, or on a scaled screen,
// the same board drawn afresh in the screen's own pixels. It repaints from
// the last picture and cells it was given, never from the board.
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

    // The cells that the picture shows, as screen readers read them and as
    // a larger zoom draws them. The view keeps its own copy, taken when the
    // picture is drawn, so that readers hear what the picture shows: the
    // game flow writes Board a step before it draws it.
    void SetCells(const TBoard& cells);
    const TBoard& Cells() const { return cells_; }

    // The size the board is shown at, one of BoardZooms (100 by default):
    // the view takes the board's size at that zoom, and everything it draws
    // and every cell it reports follow.
    void SetZoom(int percent);
    int Zoom() const { return zoom_; }
    // The pixels of a cell in the view, and the cell under a pixel of the
    // view (none on the white line along the edges), at the current zoom.
    QRect CellRect(QPoint cell) const;
    std::optional<QPoint> CellAt(QPoint pixel) const;

    // What the coach shows over the picture: the cells' marks and the
    // advised cell. Nothing by default, so a player who does not ask for it
    // sees the picture alone.
    void SetCoach(const CoachMarks& marks);
    const CoachMarks& Coach() const { return coach_; }

    // The marks of play over the picture: an outline around the last move's
    // cell, and a stroke through the three cells of a completed line (board
    // indexes). None by default: the picture alone.
    void SetLastMove(std::optional<int> cell);
    std::optional<int> LastMove() const { return lastMove_; }
    void SetWinningLine(std::optional<LineCells> line);
    std::optional<LineCells> WinningLine() const { return winningLine_; }

    // What screen readers hear of a cell (a board index) besides its name:
    // the coach's mark, and whether it is the last move or on the winning
    // line.
    QString CellDescription(int index) const;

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
    // How many times the picture's size the board is shown at.
    qreal Scale() const { return zoom_ / qreal(NormalZoom); }
    // The picture, or at another scale of the screen's pixels the board
    // drawn afresh at that scale.
    void PaintBoardPicture(QPainter& painter);
    // The frame around the focused cell, drawn over the picture in the
    // window's highlight colour; the picture itself is never drawn on.
    void PaintFocusFrame(QPainter& painter) const;
    // The coach's marks (a coloured corner and a figure in each cell) and
    // the advised cell's highlight, drawn over the picture.
    void PaintCoach(QPainter& painter) const;
    void PaintLastMove(QPainter& painter) const;
    void PaintWinningLine(QPainter& painter) const;
    // Makes a change of what the view draws over the picture, and tells the
    // readers of each cell whose description it changed.
    void ChangeDescribedMarks(const std::function<void()>& change);
    void SetFocusFrameShown(bool shown);
    void MoveFocus(QPoint cell);
    void AnnounceFocusedCell();

    QImage picture_;
    TBoard cells_{};
    int zoom_ = NormalZoom;
    CoachMarks coach_;
    std::optional<int> lastMove_;
    std::optional<LineCells> winningLine_;
    QPoint focusedCell_;
    bool showsFocusFrame_ = false;

    // The board last drawn afresh, with the cells and scale it shows.
    QImage drawnBoard_;
    TBoard drawnCells_{};
    qreal drawnScale_ = 0;
};

} // namespace kadrel
