#!/usr/bin/env bash
# The game as a screen reader finds it: the real program in an X server of its
# own, a private D-Bus session with the accessibility bus, and a small reader
# (screenreader.py, pyatspi) that plays a whole game with keys only and reads
# the board and the status bar through AT-SPI after every move.
#
#   screenreader-test.sh PROGRAM SOURCE_DIR
#
# Pitfalls met on the way (more in screenreader.py):
# - the reader and the game must share one session bus: both run under one
#   dbus-run-session, which also ends the bus, and with it the accessibility
#   bus it started, when the reader is done;
# - as root with no session, Qt and the bus launcher look for XDG_RUNTIME_DIR
#   and complain without it: a private one is made in the scratch folder;
# - the game writes its settings beside its executable: it runs from a copy in
#   the scratch folder, never from the build.
set -euo pipefail

program=$1
source=$(cd "$2" && pwd)

source "$source/scripts/xvfb-session.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb xdotool dbus-run-session; do
    command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done
# Debian's python3, whatever python comes first on the PATH: pyatspi is its.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null ||
    fail "python3-pyatspi is missing: run scripts/install-deps"

cp "$program" "$scratch/kadrel"
cp "$source/resources/Kadrel.html" "$scratch/Kadrel.html"
printf '[Options]\r\nForbidden=Custom\r\nPlayers=2\r\nLevel=1\r\n' >"$scratch/Kadrel.ini"
export XDG_RUNTIME_DIR=$scratch/runtime
# A bus address inherited from a desktop would take the game and the reader
# to that desktop's accessibility bus instead of the private one.
unset AT_SPI_BUS_ADDRESS NO_AT_BRIDGE
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_xvfb || fail "Xvfb did not start"
# The bus daemons warn, as root in a container, that they cannot raise their
# file limit; that line says nothing about the test.
dbus-run-session -- "$python" "$source/tests/screenreader.py" "$scratch/kadrel" \
    2> >(grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' \
        -e 'SpiRegistry daemon is running' >&2) || fail "the reader did not get through the game"

# The choice of one player made in the menu with keys, and of the level made
# through the item's accessible action between games, were saved at Ctrl+Q;
# what the reader tried during the game was not.
for line in Forbidden=Custom Players=1 Level=5; do
    grep -qx "$line"$'\r' "$scratch/Kadrel.ini" ||
        fail "$line not saved: $(cat -A "$scratch/Kadrel.ini")"
done
echo "keyboard play read through AT-SPI: all right"
