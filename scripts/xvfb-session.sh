# Sourced by the scripts that run the real game in an X server of their own:
# a scratch folder, and an Xvfb on a free display; both go at exit, with the
# game when it still runs ($game_pid).
scratch=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# Starts Xvfb on a display it finds free and points DISPLAY at it.
start_xvfb() {
    exec 3< <(Xvfb -displayfd 1 -screen 0 640x480x24 -nolisten tcp 2>/dev/null)
    xvfb_pid=$!
    read -r -t 60 display <&3 || return 1
    export DISPLAY=:$display QT_QPA_PLATFORM=xcb
}
