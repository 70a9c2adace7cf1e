# Sourced by the tests that play the real game beside assistive technology:
# a copy of the game in a scratch folder, an X server of its own, and a
# private D-Bus session with its accessibility bus.
#
#   source accessibility-session.sh PROGRAM SOURCE_DIR
#       sets $scratch (the game is $scratch/kadrel), $source and $python,
#       and starts the X server;
#   on_private_bus COMMAND...
#       runs the command in the private session, which ends with it.
#
# Pitfalls met on the way:
# - the reader and the game must share one session bus: both run under one
#   dbus-run-session, which also ends the bus, and with it the accessibility
#   bus it started (D-Bus activation of org.a11y.Bus, at the first question),
#   when the command is done;
# - as root with no session, Qt and the bus launcher look for XDG_RUNTIME_DIR
#   and complain without it: a private one is made in the scratch folder;
# - a bus address inherited from a desktop would take the game and the reader
#   to that desktop's accessibility bus instead of the private one;
# - the game writes its settings beside its executable: it runs from a copy in
#   the scratch folder, never from the build.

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
export XDG_RUNTIME_DIR=$scratch/runtime
unset AT_SPI_BUS_ADDRESS NO_AT_BRIDGE
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_xvfb || fail "Xvfb did not start"

on_private_bus() {
    # The bus daemons warn, as root in a container, that they cannot raise
    # their file limit; that line says nothing about the test.
    dbus-run-session -- "$@" \
        2> >(grep -v -e 'Failed to set fd limit' -e 'Activating service' \
            -e 'Successfully activated' -e 'SpiRegistry daemon is running' >&2)
}
