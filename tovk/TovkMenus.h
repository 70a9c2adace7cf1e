// Access letters of the Tovk library's menus: an item whose caption has none
// of its own gets one chosen by its menu, as the platform's menus do, so that
// every command can be reached with Alt and two letters. And menus that show
// screen readers only the items that show on the screen.
#pragma once

class QMenu;
class QMenuBar;

namespace tovk {

// Gives every item of the menu, and of its submenus, an access letter unique
// within its own menu: the first ASCII letter or digit of its caption that no
// item above it has taken. Captions that carry an access letter ("&Jeu") keep it
// and reserve it. The caption shown is unchanged (the letter is only
// underlined). Hidden items and items with no free letter get none.
void GiveAccessLetters(QMenu& menu);

// The same for every menu of a menu bar; the bar's own titles keep theirs.
void GiveAccessLetters(QMenuBar& menuBar);

// Qt shows screen readers every item of a menu, the hidden ones too. From now
// on, while accessibility is on (a screen reader listens), the hidden items of
// the bar's menus and submenus leave their menus; they come back at their
// places when it goes off. What the menus show never changes. The watch is the
// bar's and goes with it.
void KeepHiddenItemsFromReaders(QMenuBar& menuBar);

} // namespace tovk
