#!/usr/bin/env bash
# The game as a blind player hears it: the real program in an X server of its
# own, Orca (Debian's screen reader) on a private D-Bus session with its
# accessibility bus, and a player (orca-play.py) who plays a two-player and a
# one-player game with keys only and checks every utterance that Orca writes
# in its debug output.
#
#   orca-test.sh PROGRAM SOURCE_DIR
#
# Orca keeps its settings (its defaults, written at its first start) in the
# scratch folder, which is also the home of everything started here. The
# pitfalls of the private session are those of screenreader-test.sh; those of
# Orca are in orca-play.py and orca-launch.py.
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
[ -x /usr/bin/orca ] || fail "orca is missing: run scripts/install-deps"
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing: run scripts/install-deps"

cp "$program" "$scratch/kadrel"
cp "$source/resources/Kadrel.html" "$scratch/Kadrel.html"
export HOME=$scratch XDG_CONFIG_HOME=$scratch/.config XDG_DATA_HOME=$scratch/.local/share \
    XDG_CACHE_HOME=$scratch/.cache XDG_RUNTIME_DIR=$scratch/runtime
# A bus address inherited from a desktop would take the game and Orca to that
# desktop's accessibility bus instead of the private one, and a Wayland
# display would take Orca there. The game finds the reader as a player's does.
unset AT_SPI_BUS_ADDRESS NO_AT_BRIDGE QT_LINUX_ACCESSIBILITY_ALWAYS_ON WAYLAND_DISPLAY
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_xvfb || fail "Xvfb did not start"
# The bus daemons warn, as root in a container, that they cannot raise their
# file limit; that line says nothing about the test.
dbus-run-session -- "$python" "$source/tests/orca-play.py" "$scratch/kadrel" \
    2> >(grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' \
        -e 'SpiRegistry daemon is running' >&2) ||
    fail "Orca did not say what a player must hear; the end of its debug output:
$(tail -15 "$scratch/orca.log")
the errors of Orca and the game:
$(cat "$scratch/errors.log")"
