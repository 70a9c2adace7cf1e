// The room that a window of the program has on its screen. On a scaled screen
// it is small (1024 x 768 at a scale factor of 2 leaves 512 x 384), and the
// windows that could be larger keep within it.
#pragma once

#include <QRect>

class QWidget;

namespace kadrel {

// The available area of the screen that shows `window`, less the title bar
// and borders that the window manager puts around the program's windows (as
// measured on `window` once it shows, or else on the active window).
QRect RoomOnScreen(const QWidget& window);

} // namespace kadrel
