// The keys of the board: the arrows move the focused cell, wrapping around at
// the edges; Space and Enter press the focused cell as the left button does;
// Ctrl+Enter stands for the right button, which ends the hand-made setup of
// forbidden cells wherever the focused cell is.
#pragma once

#include <QPoint>
#include <Qt>

#include <array>

namespace kadrel {

struct BoardKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers; // the keypad's own flag left out
    QPoint step;                     // how the focused cell moves; none for a press
    Qt::MouseButtons press;          // the button the key stands for; none for a move
};

constexpr std::array<BoardKey, 9> BoardKeys = {{
    {Qt::Key_Left, Qt::NoModifier, QPoint(-1, 0), Qt::NoButton},
    {Qt::Key_Right, Qt::NoModifier, QPoint(1, 0), Qt::NoButton},
    {Qt::Key_Up, Qt::NoModifier, QPoint(0, -1), Qt::NoButton},
    {Qt::Key_Down, Qt::NoModifier, QPoint(0, 1), Qt::NoButton},
    {Qt::Key_Space, Qt::NoModifier, QPoint(), Qt::LeftButton},
    {Qt::Key_Return, Qt::NoModifier, QPoint(), Qt::LeftButton},
    {Qt::Key_Enter, Qt::NoModifier, QPoint(), Qt::LeftButton},
    {Qt::Key_Return, Qt::ControlModifier, QPoint(), Qt::RightButton},
    {Qt::Key_Enter, Qt::ControlModifier, QPoint(), Qt::RightButton},
}};

// The board's key for a key and its modifiers, or none. The keypad's Enter and
// arrows act as the others do.
const BoardKey* FindBoardKey(int key, Qt::KeyboardModifiers modifiers);

// The cell (x the column, y the row, 0 to 3) one step away from `cell`,
// wrapping around at the edges of the board.
QPoint SteppedCell(QPoint cell, QPoint step);

} // namespace kadrel
