#!/usr/bin/env bash
# A game kept and learnt from, as a player does it with keys only: the real
# program plays a two-player game and saves it through its dialog; a new run,
# `kadrel FICHIER`, opens it in the review, which review-play.py reads through
# the accessibility bus (pyatspi) and compares with the engine's verdicts
# (review-verdicts); a replay from a mistake then starts in the main window.
#
#   review-test.sh PROGRAM SOURCE_DIR REVIEW_VERDICTS
#
# The pitfalls of the session are in accessibility-session.sh.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/accessibility-session.sh" "$1" "$2"

export HOME=$scratch XDG_CONFIG_HOME=$scratch/.config
printf '[Options]\r\nForbidden=Horizontal\r\nPlayers=2\r\nLevel=1\r\n' >"$scratch/Kadrel.ini"
on_private_bus "$python" "$source/tests/review-play.py" "$scratch/kadrel" "$3" ||
    fail "the game was not saved, reviewed and replayed as it should"
