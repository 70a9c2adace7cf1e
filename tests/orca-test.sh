#!/usr/bin/env bash
# The game as a blind player hears it: the real program in an X server of its
# own, Orca (Debian's screen reader) on a private D-Bus session with its
# accessibility bus, and a player (orca-play.py) who plays a two-player and a
# one-player game, then two puzzles, with keys only and checks every
# utterance that Orca writes in its debug output.
#
#   orca-test.sh PROGRAM SOURCE_DIR
#
# The scratch folder is the home of everything started here: Orca keeps its
# settings there (its defaults, written at its first start). The pitfalls of
# the session are in accessibility-session.sh, those of Orca in orca-play.py
# and orca-launch.py.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/accessibility-session.sh" "$1" "$2"

[ -x /usr/bin/orca ] || fail "orca is missing: run scripts/install-deps"
export HOME=$scratch XDG_CONFIG_HOME=$scratch/.config XDG_DATA_HOME=$scratch/.local/share \
    XDG_CACHE_HOME=$scratch/.cache
# Orca would go to a Wayland display, and the game finds the reader as a
# player's game does, not by being told.
unset WAYLAND_DISPLAY QT_LINUX_ACCESSIBILITY_ALWAYS_ON

on_private_bus "$python" "$source/tests/orca-play.py" "$scratch/kadrel" ||
    fail "Orca did not say what a player must hear; the end of its debug output:
$(tail -15 "$scratch/orca.log")
the errors of Orca and the game:
$(cat "$scratch/errors.log")"
