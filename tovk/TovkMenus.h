// Access letters of the Tovk library's menus: an item whose caption has none
// of its own gets one chosen by its menu, as the platform's menus do, so that
// every command can be reached with Alt and two letters.
#pragma once

class QMenu;
class QMenuBar;

namespace tovk {

// Gives every item of the menu, and of its submenus, an access letter unique
// within its own menu: the first letter or digit of its caption that no item
// above it has taken. Captions that carry an access letter ("&Jeu") keep it
// and reserve it. The caption shown is unchanged (the letter is only
// underlined). Hidden items and items with no free letter get none.
void GiveAccessLetters(QMenu& menu);

// The same for every menu of a menu bar; the bar's own titles keep theirs.
void GiveAccessLetters(QMenuBar& menuBar);

} // namespace tovk
