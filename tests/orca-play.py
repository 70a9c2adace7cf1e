#!/usr/bin/python3
"""What a player who does not see the board hears: Orca reading the game.

    orca-play.py PROGRAM

Run by orca-test.sh inside a private D-Bus session, with DISPLAY on an X server
of the test's own and HOME in its scratch folder. Starts Orca (through
orca-launch.py) with its default settings and its debug output, in which each
utterance is a "SPEECH OUTPUT:" line; then runs PROGRAM, a copy of the game
beside its settings file, for a two-player game and again for a one-player
game, played with keys only (xdotool), and checks what Orca says:
1. the player's own move, with its cell and mark, or why a press did nothing
   (a forbidden cell, a taken cell, no game);
2. the computer's move, with its cell and mark, then whose turn it is;
3. the status texts (the turns, the hand-placed forbidden cells, the coach's
   advice), and the outcome once, in the end box;
4. one cell per arrow key, the one reached, and its description, not the
   whole row when the key changes the row;
5. in the review of a saved game (`kadrel FICHIER`), each row of the move
   list that a key moves to, with its verdict.
6. in the puzzles' window ("Problèmes…" in the Jeu menu): the goal of the
   puzzle opened, the player's move and the defence's answer, a wrong move's
   reason, the goal again on "Réessayer", and "Résolu".

Pitfalls met on the way:
- Orca speaks through speech-dispatcher, which needs a sound server. The test
  points speech-dispatcher's address at nothing and its spawn command at
  nothing: Orca then has no speech server, and still writes every utterance
  in its debug output, which is what the test reads.
- Orca's debug output goes through a pipe that a thread of this script reads
  as it comes; waiting on it is waiting for a line, with a time limit.
- The game finds the screen reader as a player's game does: Orca switches the
  bus's accessibility on (org.a11y.Status), and Qt reads that at start. The
  game is therefore started after Orca has said that it runs.
- Keys are typed as keyplay.py says, one at a time: Orca's echo of each is
  part of what it says.
- Orca's own words (role names, key names) are in English: it runs with the
  C locale. The game's are French whatever the locale.
"""

import os
import re
import subprocess
import sys
import threading
import time

from keyplay import TIMEOUT, check, keys, main, x_window, xdotool

START = time.monotonic()
HERE = os.path.dirname(os.path.abspath(__file__))
WINDOW_TITLE = "^Kadrel [0-9.]+$"
NAMES = {".": "vide", "#": "interdite", "X": "croix", "O": "rond"}
CELL = re.compile("^Ligne [1-4], colonne [1-4]\u00a0: ")
CIRCLE = re.compile("^Ligne [1-4], colonne [1-4]\u00a0: rond\\.?$")
ENDED = re.compile("^alert Partie terminée")
# A debug line with an utterance: the text, then Orca's voice settings.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?(?:\{[^{}]*\})?$")


def cell(x, y, mark):
    """The name of cell (x, y) holding `mark`, as the game says it."""
    return f"Ligne {y + 1}, colonne {x + 1}\u00a0: {NAMES[mark]}"


def said(text):
    """An utterance of exactly `text`: Orca ends some with a period."""
    return re.compile("^" + re.escape(text) + r"\.?$")


# --- the puzzles ---------------------------------------------------------------

PUZZLES = os.path.join(HERE, "..", "app", "puzzles", "KadrelPuzzles.txt")
SIDES = {"X": "croix", "O": "rond"}
# The cells of each line of three: (x, y) steps along rows, columns and both
# diagonals.
LINES = [[(x + i * dx, y + i * dy) for i in range(3)]
         for dx, dy in ((1, 0), (0, 1), (1, 1), (1, -1))
         for x in range(4) for y in range(4)
         if 0 <= x + 2 * dx < 4 and 0 <= y + 2 * dy < 4]


class Puzzle:
    """A puzzle of the set the game ships: its number (1 the first), the side
    to move, its grade and its cells by (x, y)."""

    def __init__(self, number, line):
        side, grade, cells = line.split()[:3]
        self.number, self.side, self.grade = number, side, int(grade)
        # The set's cells go column by column: index 4x + y.
        self.cells = {(i // 4, i % 4): mark for i, mark in enumerate(cells)}

    def goal(self):
        plural = "Les croix" if self.side == "X" else "Les ronds"
        moves = "coup" if self.grade == 1 else "coups"
        return f"{plural} jouent et gagnent en {self.grade} {moves}"

    def winning_cells(self):
        """The cells that win within the grade's moves against every answer."""
        return [c for c in self.empty(self.cells) if self._wins(self.cells, c, self.grade)]

    @staticmethod
    def empty(cells):
        return [c for c, mark in sorted(cells.items()) if mark == "."]

    def _wins(self, cells, cell, moves):
        """Whether the solver's move on `cell` wins within `moves` moves."""
        after = {**cells, cell: self.side}
        if any(all(after[c] == self.side for c in line) for line in LINES):
            return True
        if moves == 1 or not self.empty(after):
            return False
        other = "O" if self.side == "X" else "X"
        for answer in self.empty(after):
            reply = {**after, answer: other}
            if any(all(reply[c] == other for c in line) for line in LINES):
                return False
            if not any(self._wins(reply, c, moves - 1) for c in self.empty(reply)):
                return False
        return True


def first_puzzle_of_grade(grade):
    with open(PUZZLES, encoding="utf-8") as lines:
        puzzles = [line for line in lines if line[:1] in "XO"]
    return next(Puzzle(number, line) for number, line in enumerate(puzzles, 1)
                if int(line.split()[1]) == grade)


# --- what Orca says -----------------------------------------------------------


class Speech:
    """The utterances of Orca's debug output, as a thread reads them."""

    def __init__(self, pipe, copy_path):
        self.spoken = []
        self._changed = threading.Condition()
        self._thread = threading.Thread(target=self._read, args=(pipe, copy_path), daemon=True)
        self._thread.start()

    def _read(self, pipe, copy_path):
        with os.fdopen(pipe, encoding="utf-8", errors="replace") as lines, \
                open(copy_path, "w", encoding="utf-8") as copy:
            for line in lines:
                copy.write(line)
                match = SPEECH.search(line.rstrip("\n"))
                if match:
                    with self._changed:
                        self.spoken.append(match.group(1).strip())
                        self._changed.notify_all()

    def mark(self):
        with self._changed:
            return len(self.spoken)

    def wait(self, patterns, since, what, timeout=TIMEOUT, required=True):
        """Waits until the patterns are said in this order after `since`;
        returns what was said from `since` up to the last of them (None when
        they were not, and not required)."""

        def found():
            position = since
            for pattern in patterns:
                position = next((i + 1 for i in range(position, len(self.spoken))
                                 if pattern.search(self.spoken[i])), None)
                if position is None:
                    return None
            return position

        with self._changed:
            end = self._changed.wait_for(found, timeout)
            heard = self.spoken[since:end] if end else self.spoken[since:]
        if not end and not required:
            return None
        check(end, f"Orca did not say {what}; it said {heard}")
        return heard


# --- the games ----------------------------------------------------------------


class Player:
    """Plays one copy of the game with keys, and checks what Orca says."""

    def __init__(self, program, speech, errors, *arguments):
        self.speech = speech
        since = speech.mark()
        self.game = subprocess.Popen([program, *arguments], cwd=os.path.dirname(program),
                                     stderr=errors,
                                     env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
        self.window = x_window(WINDOW_TITLE)
        xdotool("windowfocus", "--sync", self.window)
        speech.wait([said(f"{self.title()} frame")], since, "the window's title")

    def title(self):
        return xdotool("getwindowname", self.window)

    def press(self, key, *texts, window=None):
        """Types `key` into the window (the main one unless told) and waits
        until Orca says the texts (strings or patterns) in this order."""
        since = self.speech.mark()
        keys(window or self.window, key)
        patterns = [said(t) if isinstance(t, str) else t for t in texts]
        heard = self.speech.wait(patterns, since, f"{texts} after {key}")
        print(f"  {time.monotonic() - START:5.1f} s  {key}: {heard}")
        return heard

    def move(self, key, x, y, mark):
        """An arrow key: Orca says the cell reached, and no other cell."""
        heard = self.press(key, cell(x, y, mark))
        # Any other cell of a row read whole comes before Orca echoes the
        # next key.
        heard += self.press("shift", "left shift")
        cells = [text for text in heard if CELL.search(text)]
        check(len(cells) == 1, f"{key} to ({x}, {y}): Orca read {cells}")

    def close_box(self, title, *texts):
        """Answers the box titled `title` with Return."""
        return self.press("Return", *texts, window=x_window(f"^{title}$"))

    def quit(self):
        keys(self.window, "ctrl+q")
        code = self.game.wait(timeout=TIMEOUT)
        check(code == 0, f"the game ended with status {code}")

    def kill(self):
        if self.game.poll() is None:
            self.game.kill()
            self.game.wait()


def write_settings(folder, players):
    with open(os.path.join(folder, "Kadrel.ini"), "w", newline="") as settings:
        settings.write(f"[Options]\r\nForbidden=Custom\r\nPlayers={players}\r\nLevel=1\r\n")


def two_players(player):
    print("two players:")
    player.press("F2", "Clic droit pour cesser interdit")
    player.move("Up", 0, 3, ".")
    player.press("Return", cell(0, 3, "#"))
    player.press("ctrl+Return", "Tour du joueur 1")
    player.press("space", "Case interdite")
    player.move("Down", 0, 0, ".")
    player.press("space", cell(0, 0, "X"), "Tour du joueur 2")
    player.press("space", "Case déjà prise")
    player.move("Down", 0, 1, ".")
    player.press("space", cell(0, 1, "O"), "Tour du joueur 1")
    player.move("Up", 0, 0, "X")
    player.move("Right", 1, 0, ".")
    player.press("space", cell(1, 0, "X"), "Tour du joueur 2")
    player.move("Down", 1, 1, ".")
    player.press("space", cell(1, 1, "O"), "Tour du joueur 1")
    player.move("Up", 1, 0, "X")
    player.move("Right", 2, 0, ".")
    heard = player.press("space", cell(2, 0, "X"), ENDED, "Le joueur 1 a gagné")
    heard += player.close_box("Partie terminée", "return")
    heard += player.press("space", "Aucune partie en cours")
    outcome = [text for text in heard if said("Le joueur 1 a gagné").search(text)]
    check(len(outcome) == 1, f"the outcome was said {len(outcome)} times: {heard}")
    player.quit()


def one_player(player):
    print("one player:")
    player.press("F2", "Clic droit pour cesser interdit")
    player.press("ctrl+Return", "Joueur 1, voulez-vous commencer ?")
    player.close_box("Commencement de la partie", "Tour du joueur 1")
    player.press("space", cell(0, 0, "X"), "Tour de l'ordinateur (patientez)", CIRCLE,
                 "Tour du joueur 1")
    # The coach's advice: the focus goes to the advised cell, which Orca reads
    # with its description, and the status bar says where it leads.
    heard = player.press("ctrl+h", re.compile("^conseillée\u00a0: "), re.compile("^Conseil\u00a0: "))
    advised = next(i for i, text in enumerate(heard) if text.startswith("conseillée"))
    check(advised > 0 and CELL.search(heard[advised - 1]) and heard[advised - 1].endswith("vide."),
          f"the advised cell's name does not come with its description: {heard}")
    player.press("ctrl+a", ENDED, "Partie annulée")
    player.close_box("Partie terminée", "return")
    player.quit()


# A saved two-player game, still going: player 2 answered on the bottom row
# while player 1 lines up the top one.
SAVED_GAME = "(;GM[416]FF[4]CA[UTF-8]SZ[4]KADREL[1]PLAYERS[2]PL[B];B[aa];W[ad];B[ba];W[bd])\n"
VERDICT = "(meilleur coup|imprécision|erreur|gaffe)\u00a0: "


def row(number, player, x, y):
    """A row of the review's move list as the game says it, with a verdict."""
    return re.compile(f"^Coup {number}, joueur {player}, Ligne {y + 1}, colonne {x + 1}, "
                      + VERDICT)


def review(player):
    print("review:")
    window = x_window("^Revoir la partie")
    for key, number, side, x, y in (("Home", 1, 1, 0, 0), ("Down", 2, 2, 0, 3),
                                    ("End", 4, 2, 1, 3), ("Up", 3, 1, 1, 0)):
        heard = player.press(key, row(number, side, x, y), window=window)
        # Said once: anything more about the row comes before Orca echoes
        # the next key.
        heard += player.press("shift", "left shift", window=window)
        rows = [text for text in heard if re.search("Coup [0-9]", text)]
        check(len(rows) == 1, f"{key}: Orca read {rows}")


def go_to(player, window, focused, target, cells):
    """Arrow keys from the focused cell to `target`, each cell heard."""
    x, y = focused
    while x != target[0]:
        x = (x + 1) % 4
        player.press("Right", cell(x, y, cells[(x, y)]), window=window)
    while y != target[1]:
        y = (y + 1) % 4
        player.press("Down", cell(x, y, cells[(x, y)]), window=window)
    return target


def open_game_menu(player):
    """Alt+J, until Orca reads the menu's first item. On a busy machine Orca
    may answer the game's question about a key too late (Qt then reports
    org.freedesktop.DBus.Error.NoReply) and the key is lost: the menu is
    asked for again, a few times, each with a time limit."""
    for _ in range(3):
        since = player.speech.mark()
        keys(player.window, "alt+j")
        if player.speech.wait([re.compile("Nouvelle partie")], since, "the Jeu menu",
                              timeout=TIMEOUT / 3, required=False):
            return
        keys(player.window, "Escape")
    check(False, "the Jeu menu never opened")


def puzzles(player):
    print("puzzles:")
    first = first_puzzle_of_grade(1)
    # The menu once Orca has read the board that has the keys (an arrow key
    # answered), then its letter once Orca reads its first item: it is open.
    player.move("Right", 1, 0, ".")
    open_game_menu(player)
    since = player.speech.mark()
    keys(player.window, "p")
    window = x_window("^Problèmes$")
    xdotool("windowfocus", "--sync", window)
    player.speech.wait([re.compile(re.escape(first.goal()))], since, "the first puzzle's goal")

    winning = first.winning_cells()
    check(len(winning) == 1, f"puzzle {first.number} has winning cells {winning}")
    wrong = next(c for c in first.empty(first.cells) if c != winning[0])
    focused = go_to(player, window, (0, 0), wrong, first.cells)
    player.press("space", cell(*wrong, first.side), re.compile("^Ce coup "), window=window)
    player.press("alt+r", re.compile(re.escape(first.goal())), window=window)
    focused = go_to(player, window, focused, winning[0], first.cells)
    player.press("space", cell(*winning[0], first.side), "Résolu", window=window)

    # A puzzle in 2, chosen in the list of grades: the defence answers.
    second = first_puzzle_of_grade(2)
    player.press("alt+d", window=window)
    player.press("Down", re.compile(re.escape(second.goal())), window=window)
    player.press("Tab", window=window)  # "Fermer"
    player.press("Tab", CELL, window=window)  # back on the board
    winning = second.winning_cells()
    check(len(winning) == 1, f"puzzle {second.number} has winning cells {winning}")
    # The board keeps its chosen cell from one puzzle to the next.
    go_to(player, window, focused, winning[0], second.cells)
    other = "O" if second.side == "X" else "X"
    player.press("space", cell(*winning[0], second.side),
                 re.compile(f"^Ligne [1-4], colonne [1-4]\u00a0: {SIDES[other]}\\.?$"),
                 window=window)
    keys(window, "Escape")
    player.quit()


def start_orca(scratch, errors):
    """Orca with its debug output on a pipe, once it has said that it runs."""
    reading, writing = os.pipe()
    environment = dict(os.environ, LC_ALL="C.UTF-8",
                       SPEECHD_ADDRESS="unix_socket:" + os.path.join(scratch, "no-speech"),
                       SPEECHD_CMD=os.path.join(scratch, "no-speech-dispatcher"))
    orca = subprocess.Popen(
        ["/usr/bin/python3", os.path.join(HERE, "orca-launch.py"),
         "--user-prefs", os.path.join(scratch, "orca"), "--debug-file", f"/dev/fd/{writing}"],
        env=environment, pass_fds=(writing,), stdout=subprocess.DEVNULL, stderr=errors)
    os.close(writing)
    speech = Speech(reading, os.path.join(scratch, "orca.log"))
    speech.wait([said("Screen reader on")], 0, "that it runs")
    return orca, speech


def run(program):
    scratch = os.path.dirname(program)
    # What Orca and the game write on their error output (the last key's
    # question to Orca unanswered when the game quits, say) is kept for a
    # failure's report.
    errors = open(os.path.join(scratch, "errors.log"), "w")
    orca, speech = start_orca(scratch, errors)
    player = None
    try:
        for players, play in ((2, two_players), (1, one_player), (2, puzzles)):
            write_settings(scratch, players)
            player = Player(program, speech, errors)
            play(player)
        saved = os.path.join(scratch, "partie.kadrel")
        with open(saved, "w", encoding="utf-8") as game:
            game.write(SAVED_GAME)
        player = Player(program, speech, errors, saved)
        review(player)
    finally:
        if player:
            player.kill()
        orca.terminate()
        try:
            orca.wait(timeout=10)
        except subprocess.TimeoutExpired:
            orca.kill()
            orca.wait()
        errors.close()
    return f"Orca said every move of both games, the puzzles and the review's rows ({time.monotonic() - START:.1f} s)"


if __name__ == "__main__":
    sys.exit(main(run))
