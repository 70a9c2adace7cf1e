"""What the scripts that play the real game with keys share: their failures,
their time limit, and keys typed with xdotool.

There is no window manager on the tests' X server: keys go to the window that
has the input focus, so the scripts give the focus to the window that a window
manager would (the main window, or the box that has just opened) with xdotool
windowfocus before they type. No pointer is ever moved or clicked.
"""

import os
import subprocess
import sys

TIMEOUT = 30.0  # seconds for anything awaited; a working run needs far less


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def xdotool(*arguments):
    result = subprocess.run(["xdotool", *arguments], capture_output=True, text=True,
                            timeout=TIMEOUT)
    check(result.returncode == 0, f"xdotool {' '.join(arguments)}: {result.stderr.strip()}")
    return result.stdout.strip()


def x_window(title):
    """The X window whose title matches `title` (a pattern), once it shows."""
    return xdotool("search", "--sync", "--name", title).splitlines()[0]


def keys(window, *names):
    """Types the keys into the X window `window` (given the input focus first)."""
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "--clearmodifiers", "--delay", "20", *names)


def main(run):
    """Runs run(PROGRAM), PROGRAM the script's argument; prints what it returns,
    or the failure."""
    try:
        done = run(os.path.abspath(sys.argv[1]))
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print(done)
    return 0
