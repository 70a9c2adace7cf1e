// The windows that items of the "Jeu" menu open beside the game, as
// "Problèmes…" opens the puzzles' window: each is opened once, brought forward
// when it is asked for again, and deleted when the player closes it.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace kadrel {

// Shows the window that `window` holds, made by `make` when none is open. A
// window that cannot be made (no memory for it) is told in the error box, and
// the game goes on without it.
void ShowMenuWindow(QPointer<QWidget>& window, const std::function<QWidget*()>& make);

} // namespace kadrel
