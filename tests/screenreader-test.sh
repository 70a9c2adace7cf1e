#!/usr/bin/env bash
# The game as a screen reader finds it: the real program in an X server of its
# own, a private D-Bus session with the accessibility bus, and a small reader
# (screenreader.py, pyatspi) that plays a whole game with keys only and reads
# the board and the status bar through AT-SPI after every move.
#
#   screenreader-test.sh PROGRAM SOURCE_DIR
#
# The pitfalls of the session are in accessibility-session.sh, those of the
# reader in screenreader.py.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/accessibility-session.sh" "$1" "$2"

printf '[Options]\r\nForbidden=Custom\r\nPlayers=2\r\nLevel=1\r\n' >"$scratch/Kadrel.ini"
on_private_bus "$python" "$source/tests/screenreader.py" "$scratch/kadrel" ||
    fail "the reader did not get through the game"

# The choice of one player made in the menu with keys, and of the level made
# through the item's accessible action between games, were saved at Ctrl+Q;
# what the reader tried during the game was not.
for line in Forbidden=Custom Players=1 Level=5; do
    grep -qx "$line"$'\r' "$scratch/Kadrel.ini" ||
        fail "$line not saved: $(cat -A "$scratch/Kadrel.ini")"
done
echo "keyboard play read through AT-SPI: all right"
