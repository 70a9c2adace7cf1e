#include "ScreenRoom.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace kadrel {

namespace {

// The frame around a window that the window manager has framed already: the
// window itself, or the active one; none before any window shows.
QMargins WindowFrame(const QWidget& window) {
    const QWidget* framed = window.isVisible() ? &window : QApplication::activeWindow();
    if (!framed)
        return {};
    const QRect outside = framed->frameGeometry();
    const QRect inside = framed->geometry();
    return {inside.left() - outside.left(), inside.top() - outside.top(),
            outside.right() - inside.right(), outside.bottom() - inside.bottom()};
}

} // namespace

QRect RoomOnScreen(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) // no screen at all: nothing to keep within
        return {0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return screen->availableGeometry().marginsRemoved(WindowFrame(window));
}

} // namespace kadrel
