/*
 * Matches key presses against the BoardKeys table and computes wrapped steps, keeping no state.
 */
#include "BoardKeys.h"

#include "KadrelTypes.h"

namespace kadrel {

namespace {

int Wrapped(int coordinate) {
    // The % of a negative keeps its sign: -1 stays -1, and adding BoardSide makes it 3.
    return (coordinate % BoardSide + BoardSide) % BoardSide;
}

} // namespace

const BoardKey* FindBoardKey(int key, Qt::KeyboardModifiers modifiers) {
    modifiers &= ~Qt::KeypadModifier;
    // Modifiers must match exactly: Shift with an arrow finds nothing.
    for (const BoardKey& boardKey : BoardKeys)
        if (boardKey.key == key && boardKey.modifiers == modifiers)
            return &boardKey;
    return nullptr;
}

QPoint SteppedCell(QPoint cell, QPoint step) {
    return QPoint(Wrapped(cell.x() + step.x()), Wrapped(cell.y() + step.y()));
}

} // namespace kadrel
