#!/usr/bin/python3
"""The game as a screen reader finds it, through the accessibility bus (AT-SPI).

    screenreader.py PROGRAM

Run by screenreader-test.sh inside a private D-Bus session, with DISPLAY on an
X server of the test's own. Starts PROGRAM (a copy of the game beside its
settings file, custom mode and two players), plays a whole two-player game
with keys only (xdotool) and reads after every move the 16 cells of the board
and the status bar, as a reader does; checks the events a reader listens to,
the end box, the marks of play switched on through the item's accessible
action and read in the cells' descriptions, the board at 200 % found under
its pixels, the about box, the help window, a menu choice made with keys,
the computer's reply, a hint, and the options' items used through their
accessible action (which changes nothing during a game); quits with Ctrl+Q.

Pitfalls met on the way:
- pyatspi (and the gi module under it) is Debian's: it runs only under
  /usr/bin/python3, not under another python that may come first on PATH.
- Qt exposes a program on the bus only when a screen reader says it runs (the
  org.a11y.Status properties) or when QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
- The accessibility bus is a second bus, started by D-Bus activation of
  org.a11y.Bus (at-spi-bus-launcher) the first time a client asks for it; in a
  private session from dbus-run-session nothing has to be started by hand. As
  root in a container the bus daemons warn that they cannot raise their file
  limit: harmless.
- Qt sends only the kinds of event that some client has registered for, and
  learns of new listeners asynchronously: the listeners are registered before
  the game starts, or its first focus event is never sent.
- libatspi caches names and states and updates them from the events it sees:
  with the cache on, a name read right after a change can be the old one. The
  cache is turned off for the game.
- Events and the answers to our questions arrive through the GLib main loop:
  waiting means running that loop until the awaited thing is there (with a
  deadline), never sleeping.
- Keys are typed as keyplay.py says.
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

from keyplay import TIMEOUT, Failure, check, keys, main, x_window, xdotool  # noqa: E402

WINDOW_TITLE = "Kadrel 2.2"
CELL_NAMES = {".": "vide", "#": "interdite", "X": "croix", "O": "rond"}


# --- waiting on the main loop -------------------------------------------------

# A source that wakes the loop every 50 ms, so that conditions whose answer
# comes with no event (a state read back) are asked again.
GLib.timeout_add(50, lambda: True)


def wait_until(condition, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    context = GLib.MainContext.default()
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except GLib.Error as error:  # an object that went away while asked
            last_error = error
        if time.monotonic() > deadline:
            detail = f" ({last_error})" if last_error else ""
            raise Failure(f"timed out waiting for {what}{detail}")
        context.iteration(True)


# --- the events a reader listens to -------------------------------------------

events = []  # (kind, role name, accessible name) in the order they arrived


def on_event(event):
    try:
        source = event.source
        events.append((event.type, source.getRoleName(), source.name))
    except GLib.Error:
        events.append((event.type, "", ""))


LISTENED = ["object:property-change:accessible-name", "object:property-change:accessible-description",
            "object:state-changed:focused", "focus:"]
for kind in LISTENED:
    pyatspi.Registry.registerEventListener(on_event, kind)


def event_seen(kind, role, name, since):
    return any(e[0].startswith(kind) and e[1] == role and e[2] == name for e in events[since:])


# --- the tree -----------------------------------------------------------------


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def descendants(accessible, depth=0):
    yield accessible
    if depth < 25:
        for child in children(accessible):
            if child is not None:
                yield from descendants(child, depth + 1)


def find(root, role, name=None):
    for accessible in descendants(root):
        if accessible.getRole() == role and (name is None or accessible.name == name):
            return accessible
    return None


def find_application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for application in children(desktop):
        if application is not None and application.name == name:
            return application
    return None


def has_state(accessible, state):
    return accessible.getState().contains(state)


# --- the board as a reader reads it -------------------------------------------


class Board:
    """The game's board, status bar and a model of what they must read."""

    def __init__(self, frame):
        self.table = wait_until(lambda: find(frame, pyatspi.ROLE_TABLE), "the board's table")
        self.status = find(frame, pyatspi.ROLE_STATUS_BAR)
        check(self.status is not None, "no status bar")
        table = self.table.queryTable()
        check((table.nRows, table.nColumns) == (4, 4), f"table of {table.nRows} x {table.nColumns}")
        self.cells = [[table.getAccessibleAt(y, x) for x in range(4)] for y in range(4)]
        # Each cell an item whose row and column the table tells (an item,
        # not a table cell: Orca reads a table cell's whole row).
        for y, row in enumerate(self.cells):
            for x, cell in enumerate(row):
                check(cell.getRole() == pyatspi.ROLE_LIST_ITEM, f"cell role {cell.getRoleName()}")
                index = cell.getIndexInParent()
                place = (table.getRowAtIndex(index), table.getColumnAtIndex(index))
                check(place == (y, x), f"cell ({x}, {y}) at row and column {place}")
        self.model = [["."] * 4 for _ in range(4)]  # [y][x]

    @staticmethod
    def name(x, y, mark):
        return f"Ligne {y + 1}, colonne {x + 1}\u00a0: {CELL_NAMES[mark]}"

    def read_names(self):
        return [[cell.name for cell in row] for row in self.cells]

    def expected_names(self):
        return [[self.name(x, y, self.model[y][x]) for x in range(4)] for y in range(4)]

    def reads(self, status):
        """Waits until all 16 cells and the status bar read as the model says."""
        expected = self.expected_names()
        wait_until(lambda: self.read_names() == expected and self.status.name == status,
                   f"the board {self.model} and the status '{status}'")

    def focused(self):
        return [(x, y) for y in range(4) for x in range(4)
                if has_state(self.cells[y][x], pyatspi.STATE_FOCUSED)]

    def wait_focus(self, x, y):
        wait_until(lambda: self.focused() == [(x, y)], f"the focus on cell ({x}, {y})")


# --- the run ------------------------------------------------------------------


def start_game(program):
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    return subprocess.Popen([program], cwd=os.path.dirname(program), env=environment)


def play_move(board, window, path, key, x, y, mark, status):
    """Moves the focus along `path`, presses `key` on cell (x, y), then reads."""
    since = len(events)
    status_before = board.status.name
    keys(window, *path)
    board.wait_focus(x, y)
    keys(window, key)
    board.model[y][x] = mark
    board.reads(status)
    # A reader is told of the cell and of a new status; it need not poll.
    wait_until(lambda: event_seen("object:property-change:accessible-name", "list item",
                                  board.name(x, y, mark), since), f"the event of cell ({x}, {y})")
    if status != status_before:
        wait_until(lambda: event_seen("object:property-change:accessible-name", "status bar",
                                      status, since), f"the event of the status '{status}'")
    print(f"  {board.name(x, y, mark)} / {status}")


def read_box(application, title):
    """The texts of the box titled `title` once it shows, and its X window."""
    box = wait_until(lambda: find(application, pyatspi.ROLE_DIALOG, title)
                     or find(application, pyatspi.ROLE_ALERT, title), f"the box '{title}'")
    texts = [accessible.name for accessible in descendants(box)]
    return texts, x_window(f"^{title}$")


def run(program):
    game = start_game(program)
    try:
        application = wait_until(lambda: find_application("Kadrel"), "the game on the bus")
        application.set_cache_mask(Atspi.Cache.NONE)
        frame = wait_until(lambda: find(application, pyatspi.ROLE_FRAME, WINDOW_TITLE),
                           "the main window")
        window = x_window(f"^{WINDOW_TITLE}$")
        board = Board(frame)

        print("opened:")
        names = [accessible.name for accessible in descendants(frame)]
        check("Bibliothèques" not in names, "the invisible item 'Bibliothèques' is in the tree")
        check("Niveau" in names, "the menus are not in the tree")
        board.reads("Aucune partie en cours")
        xdotool("windowfocus", "--sync", window)
        board.wait_focus(0, 0)
        wait_until(lambda: event_seen("focus:", "list item", board.name(0, 0, "."), 0),
                   "the focus event of the first cell")

        print("hand-made forbidden cells:")
        keys(window, "F2")
        board.reads("Clic droit pour cesser interdit")
        play_move(board, window, ["Up", "Left"], "Return", 3, 3, "#",
                  "Clic droit pour cesser interdit")
        keys(window, "ctrl+Return")
        board.reads("Tour du joueur 1")

        print("a two-player game:")
        play_move(board, window, ["Right", "Down"], "space", 0, 0, "X", "Tour du joueur 2")
        play_move(board, window, ["Down"], "Return", 0, 1, "O", "Tour du joueur 1")
        play_move(board, window, ["Up", "Right"], "space", 1, 0, "X", "Tour du joueur 2")
        play_move(board, window, ["Down"], "KP_Enter", 1, 1, "O", "Tour du joueur 1")
        play_move(board, window, ["Up", "Right"], "space", 2, 0, "X", "Le joueur 1 a gagné")
        texts, box = read_box(application, "Partie terminée")
        check("Le joueur 1 a gagné" in texts and "OK" in texts, f"the end box reads {texts}")
        keys(box, "Return")
        wait_until(lambda: find(application, pyatspi.ROLE_DIALOG, "Partie terminée") is None
                   and find(application, pyatspi.ROLE_ALERT, "Partie terminée") is None,
                   "the end box to close")
        board.reads("Le joueur 1 a gagné")

        print("the marks of play, switched on after the end:")
        since = len(events)
        mark = find(frame, pyatspi.ROLE_MENU_ITEM, "Marquer le dernier coup")
        check(mark is not None, "no menu item 'Marquer le dernier coup'")
        mark.queryAction().doAction(0)
        wait_until(lambda: board.cells[0][2].description == "dernier coup, ligne gagnante",
                   "the winning move described as the last move, on the winning line")
        check(board.cells[0][0].description == "ligne gagnante",
              f"the line's first cell reads '{board.cells[0][0].description}'")
        check(board.cells[1][1].description == "", "a cell off the line is described")
        wait_until(lambda: event_seen("object:property-change:accessible-description", "list item",
                                      board.name(2, 0, "X"), since),
                   "the description event of the last move")
        print(f"  {board.cells[0][2].name}, {board.cells[0][2].description}")

        print("the board at 200 %, with the keys:")
        keys(window, "ctrl+plus", "ctrl+equal")

        def extents(x, y):
            return board.cells[y][x].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

        wait_until(lambda: extents(3, 2).width == 60 and extents(3, 2).height == 60,
                   "cells of 60 pixels")
        cell = extents(3, 2)
        table = board.table.queryComponent()
        for at in ((cell.x, cell.y), (cell.x + 59, cell.y + 59)):
            found = table.getAccessibleAtPoint(*at, pyatspi.DESKTOP_COORDS)
            check(found is not None and found.name == board.name(3, 2, "."),
                  f"at {at}: {found.name if found else None}")
        print(f"  {board.name(3, 2, '.')}: {cell.width} x {cell.height} at ({cell.x}, {cell.y})")
        keys(window, "ctrl+0")
        wait_until(lambda: extents(3, 2).width == 30, "cells of 30 pixels again")

        print("the about box:")
        keys(window, "alt+a", "Down", "Return")
        texts, box = read_box(application, "A propos")
        check("Kadrel" in texts and any("contact@kadrel.example" in t for t in texts),
              f"the about box reads {texts}")
        keys(box, "Escape")

        print("the help window:")
        keys(window, "F1")
        # The help window is the text browser itself, a window of its own:
        # Qt shows it as read-only text named after its title.
        document = wait_until(lambda: next((a for a in children(application)
                                            if a is not None and a.name == "Aide de Kadrel"
                                            and "Text" in pyatspi.listInterfaces(a)), None),
                              "the help window")
        text = document.queryText().getText(0, -1)
        check("Jouer au clavier" in text and "Ctrl+Entrée" in text,
              "the help window has no part on the keyboard")

        print("one player, chosen in the menu with keys; the computer's reply:")
        keys(window, "alt+o", "Down", "Right", "Return")
        one_player = find(frame, pyatspi.ROLE_MENU_ITEM, "1 joueur")
        check(one_player is not None, "no menu item '1 joueur'")
        wait_until(lambda: has_state(one_player, pyatspi.STATE_CHECKED), "'1 joueur' checked")
        keys(window, "F2")
        board.model = [["."] * 4 for _ in range(4)]
        board.reads("Clic droit pour cesser interdit")
        keys(window, "ctrl+KP_Enter")
        texts, box = read_box(application, "Commencement de la partie")
        check("Joueur 1, voulez-vous commencer ?" in texts, f"the start box reads {texts}")
        keys(box, "Return")  # Oui
        board.reads("Tour du joueur 1")
        since = len(events)
        keys(window, "space")  # the focus is still on cell (2, 0)
        board.model[0][2] = "X"
        wait_until(lambda: sum(name.endswith("\u00a0: rond") for row in board.read_names()
                               for name in row) == 1, "the computer's circle")
        wait_until(lambda: event_seen("object:property-change:accessible-name", "status bar",
                                      "Tour du joueur 1", since), "the player's turn again")
        check(any(e[0].startswith("object:property-change:accessible-name") and
                  e[1] == "list item" and e[2].endswith("\u00a0: rond") for e in events[since:]),
              "no event for the computer's circle")
        print("  " + next(n for row in board.read_names() for n in row if n.endswith("\u00a0: rond")))

        print("a hint, found by the keyboard:")
        keys(window, "ctrl+h")
        advised = wait_until(lambda: [(x, y) for y in range(4) for x in range(4) if
                                      board.cells[y][x].description.startswith("conseillée\u00a0: ")],
                             "a cell described as advised")
        check(len(advised) == 1, f"cells described as advised: {advised}")
        board.wait_focus(*advised[0])
        wait_until(lambda: board.status.name.startswith("Conseil"), "the advice in the status bar")
        x, y = advised[0]
        print(f"  {board.cells[y][x].name}, {board.cells[y][x].description} / {board.status.name}")

        print("the options, during the game and after it, through the items' own action:")
        tried = ("Expert", "2 joueurs", "Vertical")
        for name in tried:
            item = find(frame, pyatspi.ROLE_MENU_ITEM, name)
            check(item is not None, f"no menu item '{name}'")
            check(not has_state(item, pyatspi.STATE_ENABLED), f"'{name}' enabled during a game")
            item.queryAction().doAction(0)  # a reader's or a voice-control tool's own action
        # The action's answer comes once the game has handled it.
        for name in tried:
            check(not has_state(find(frame, pyatspi.ROLE_MENU_ITEM, name), pyatspi.STATE_CHECKED),
                  f"'{name}' checked during a game")
        print("  unchanged during the game")
        keys(window, "ctrl+a")
        texts, box = read_box(application, "Partie terminée")
        keys(box, "Return")
        expert = find(frame, pyatspi.ROLE_MENU_ITEM, "Expert")
        wait_until(lambda: has_state(expert, pyatspi.STATE_ENABLED), "'Expert' enabled after the game")
        expert.queryAction().doAction(0)
        check(has_state(expert, pyatspi.STATE_CHECKED), "'Expert' not checked between games")
        print("  'Expert' chosen between games")

        keys(window, "ctrl+q")
        code = game.wait(timeout=TIMEOUT)
        check(code == 0, f"the game ended with status {code}")
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
    return "the whole game was played with keys and read through AT-SPI"


if __name__ == "__main__":
    sys.exit(main(run))
