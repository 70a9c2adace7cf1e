#!/usr/bin/python3
"""A game kept and learnt from, with keys only, read through the accessibility
bus (AT-SPI) as a screen reader reads it.

    review-play.py PROGRAM REVIEW_VERDICTS

Run by review-test.sh inside a private D-Bus session, with DISPLAY on an X
server of the test's own. PROGRAM is a copy of the game beside its settings
file (two players, forbidden cells only on the middle rows). It
1. plays a two-player game in which player 2 lets player 1 complete the top
   row, and saves it with "Enregistrer la partie…" through the file dialog;
2. runs the game again as `kadrel FICHIER`: the review opens, and its move
   list reads, row by row, the verdicts that the engine gives
   (REVIEW_VERDICTS FICHIER prints them);
3. moves through the moves with Home and Down, the review's board following,
   and replays from player 2's mistake with Alt+R: the main window starts a
   game at the position before it, which player 2 now plays right;
4. runs `kadrel FICHIER` on a file that is no game: one error box names the
   file and the reason, and the game opens as usual.

The pitfalls of the bus and of the keys are those of screenreader.py, whose
helpers this uses.
"""

import os
import subprocess
import sys

import pyatspi

from keyplay import TIMEOUT, check, keys, main, x_window, xdotool
from screenreader import find, find_application, read_box, wait_until

from gi.repository import Atspi  # noqa: E402  (required by screenreader)

MAIN_TITLE = "^Kadrel [0-9.]+$"
NAMES = {".": "vide", "#": "interdite", "X": "croix", "O": "rond"}


def cell_name(x, y, mark):
    return f"Ligne {y + 1}, colonne {x + 1}\u00a0: {NAMES[mark]}"


def start(program, *arguments):
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    return subprocess.Popen([program, *arguments], cwd=os.path.dirname(program),
                            env=environment)


def application():
    found = wait_until(lambda: find_application("Kadrel"), "the game on the bus")
    found.set_cache_mask(Atspi.Cache.NONE)
    return found


def cells(table):
    """The 16 cells of a board's table, by row then column."""
    grid = table.queryTable()
    return [[grid.getAccessibleAt(y, x) for x in range(4)] for y in range(4)]


def marks(board):
    """The board's marks as text, row by row: "X", "O", and "." for an empty
    or forbidden cell (the layout is drawn at random)."""
    letters = {"croix": "X", "rond": "O"}
    return ["".join(letters.get(c.name.split("\u00a0: ")[1], ".") for c in row)
            for row in cells(board)]


def window_named(found, beginning):
    """The window of the application whose name begins so."""
    return wait_until(
        lambda: next((w for w in (found.getChildAtIndex(i) for i in range(found.childCount))
                      if w is not None and w.name.startswith(beginning)), None),
        f"the window '{beginning}…'")


def quit_game(game, window):
    keys(window, "ctrl+q")
    code = game.wait(timeout=TIMEOUT)
    check(code == 0, f"the game ended with status {code}")


def play_and_save(program, saved):
    game = start(program)
    try:
        frame = wait_until(lambda: find(application(), pyatspi.ROLE_FRAME), "the main window")
        window = x_window(MAIN_TITLE)
        board = wait_until(lambda: find(frame, pyatspi.ROLE_TABLE, "Plateau"), "the board")
        keys(window, "F2")
        # The focus starts on the top left cell; only the middle rows hold
        # forbidden cells.
        moves = [([], 0, 0, "X"), (["Up"], 0, 3, "O"), (["Up", "Up", "Up", "Right"], 1, 0, "X"),
                 (["Down", "Down", "Down"], 1, 3, "O"),  # the top row left open
                 (["Up", "Up", "Up", "Right"], 2, 0, "X")]
        for path, x, y, mark in moves:
            keys(window, *path, "space")
            wait_until(lambda: cells(board)[y][x].name == cell_name(x, y, mark),
                       f"the {NAMES[mark]} on ({x}, {y})")
        keys(x_window("^Partie terminée$"), "Return")
        print("  played: player 1 won on the top row")
        keys(window, "ctrl+s")
        dialog = x_window("^Enregistrer la partie$")
        keys(dialog, "ctrl+a")
        xdotool("type", "--delay", "10", saved)
        keys(dialog, "Return")
        wait_until(lambda: os.path.exists(saved), f"the saved game {saved}")
        print(f"  saved: {open(saved, encoding='utf-8').read().count(';') - 1} moves")
        quit_game(game, window)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()


def review_and_replay(program, saved, verdicts):
    game = start(program, saved)
    try:
        found = application()
        moves = wait_until(lambda: find(found, pyatspi.ROLE_TABLE, "Coups de la partie"),
                           "the review's move list")
        review = x_window("^Revoir la partie\u00a0: " + os.path.basename(saved) + "$")
        rows = moves.queryTable()
        check(rows.nRows == len(verdicts), f"{rows.nRows} rows for {len(verdicts)} moves")
        read = [rows.getAccessibleAt(row, 3).name for row in range(rows.nRows)]
        check(read == verdicts, f"the review reads {read}, the engine says {verdicts}")
        for row in range(rows.nRows):
            print("  " + " | ".join(rows.getAccessibleAt(row, c).name for c in range(4)))
        check(not verdicts[3].startswith("meilleur coup"), f"move 4 is {verdicts[3]}")

        # The review's board follows the keys: after the first move, one cross.
        board = find(window_named(found, "Revoir la partie"), pyatspi.ROLE_TABLE, "Plateau")
        keys(review, "Home")
        wait_until(lambda: marks(board) == ["X...", "....", "....", "...."],
                   "the review's board after the first move")
        keys(review, "Down", "Down", "Down")
        wait_until(lambda: marks(board) == ["XX..", "....", "....", "OO.."],
                   "the review's board after player 2's mistake")

        # Replayed from the mistake: player 2 plays it again, and blocks.
        keys(review, "alt+r")
        main_frame = window_named(found, "Kadrel ")
        main_board = find(main_frame, pyatspi.ROLE_TABLE, "Plateau")
        status = find(main_frame, pyatspi.ROLE_STATUS_BAR)
        wait_until(lambda: status.name == "Reprise au coup 4", "the replay's status")
        check(marks(main_board) == ["XX..", "....", "....", "O..."],
              f"the replay starts on {marks(main_board)}")
        window = x_window(MAIN_TITLE)
        keys(window, "Right", "Right", "space")
        wait_until(lambda: marks(main_board)[0] == "XXO." and status.name == "Tour du joueur 1",
                   "player 2's block in the replay")
        print("  replayed from move 4: player 2 blocks the top row")
        quit_game(game, window)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()


def refuse_bad_file(program):
    bad = os.path.join(os.path.dirname(program), "mauvais.kadrel")
    with open(bad, "w", encoding="utf-8") as text:
        text.write("(;GM[1]SZ[19];B[pd])\n")
    game = start(program, bad)
    try:
        found = application()
        texts, box = read_box(found, "Ouvrir une partie")
        expected = ("Impossible d'ouvrir «\u00a0mauvais.kadrel\u00a0».\n\n"
                    "Le fichier n'est pas une partie de Kadrel.")
        check(expected in texts, f"the error box reads {texts}")
        keys(box, "Return")
        window = x_window(MAIN_TITLE)
        status = find(window_named(found, "Kadrel "), pyatspi.ROLE_STATUS_BAR)
        wait_until(lambda: status.name == "Aucune partie en cours", "the main window as usual")
        check(find(found, pyatspi.ROLE_TABLE, "Coups de la partie") is None,
              "a review opened for a file that is no game")
        print("  a file that is no game: one box, and the game as usual")
        quit_game(game, window)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()


def run(program):
    saved = os.path.join(os.path.dirname(program), "jeu.kadrel")
    play_and_save(program, saved)
    engine = subprocess.run([sys.argv[2], saved], capture_output=True, text=True, timeout=TIMEOUT)
    check(engine.returncode == 0, f"review-verdicts: {engine.stderr.strip()}")
    review_and_replay(program, saved, engine.stdout.splitlines())
    refuse_bad_file(program)
    return "saved, reviewed with the engine's verdicts and replayed from a mistake"


if __name__ == "__main__":
    sys.exit(main(run))
