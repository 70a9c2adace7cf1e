// The screen-cursor registry of the Tovk library: cursors known by a 16-bit
// number, as the toolkit numbers them. 0 and the negative numbers are the
// standard shapes; a program registers its own cursors under positive numbers
// (and may replace a standard one).
#pragma once

#include <QCursor>

#include <cstdint>

namespace tovk {

namespace CursorId {
enum : std::int16_t {
    Default = 0,
    None = -1,
    Arrow = -2,
    Cross = -3,
    IBeam = -4,
    SizeNESW = -6,
    SizeNS = -7,
    SizeNWSE = -8,
    SizeWE = -9,
    UpArrow = -10,
    HourGlass = -11,
    HSplit = -14,
    VSplit = -15,
    No = -18,
    AppStart = -19,
    Help = -20,
    HandPoint = -21,
    SizeAll = -22
};
}

// The Qt shape of a standard cursor number; any other number (a registered
// cursor, an unused number) gives the arrow.
Qt::CursorShape CursorShapeOf(std::int16_t cursorId);

// Registers (or replaces) the cursor shown for a number. Main thread only,
// like every cursor of the toolkit.
void RegisterCursor(std::int16_t cursorId, const QCursor& cursor);

// The cursor of a number: the registered one, else the standard shape (the
// arrow for a number with neither).
QCursor ScreenCursor(std::int16_t cursorId);

} // namespace tovk
