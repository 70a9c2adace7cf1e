#!/usr/bin/env bash
# Installs the build into a scratch home the way a player does, checks the
# menu entry, the icons and the AppStream metadata with the desktop tools,
# the manual page with man, the command's --version without a display;
# starts the installed command in an X server of its own, closes it with
# Ctrl+Q like a person and checks that the settings live beside the installed
# program and survive a restart; then uninstalls and checks what is left.
#
#   install-test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
app_id=example.kadrel.Kadrel

source "$source/scripts/xvfb-session.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The "Kadrel" component keeps its own manifest, so this copy does not replace
# the list of files that `make uninstall` reads for the player's own install.
export HOME=$scratch/home
prefix=$HOME/.local
manifest=$build/install_manifest_Kadrel.txt
mkdir -p "$HOME"
cmake --install "$build" --prefix "$prefix" --component Kadrel >/dev/null

program_dir=$prefix/lib/kadrel
command=$prefix/bin/kadrel
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
manual=$prefix/share/man/man6/kadrel.6

# --- what went where ---------------------------------------------------------
[ -x "$program_dir/kadrel" ] && [ ! -L "$program_dir/kadrel" ] || fail "no program in $program_dir"
[ -f "$program_dir/Kadrel.html" ] || fail "no help page beside the program"
[ -L "$command" ] || fail "$command is not a link to the program"
[ "$(readlink -f "$command")" = "$(readlink -f "$program_dir/kadrel")" ] ||
    fail "$command does not lead to the program"

# --- menu entry and metadata --------------------------------------------------
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
# Software centres tell players that the game needs neither a mouse nor a keyboard only.
for control in pointing keyboard; do
    grep -q "<control>$control</control>" "$metainfo" || fail "$metainfo declares no $control control"
done
# The tree as a whole: the metadata's launchable is the installed menu entry.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli rejects the installed tree"

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Name)" = "Kadrel" ] || fail "menu entry name: $(entry Name)"
[ "$(entry Exec)" = "$command %f" ] || fail "menu entry starts '$(entry Exec)', not $command %f"
[ "$(entry MimeType)" = "application/x-kadrel-game;" ] || fail "the menu entry opens '$(entry MimeType)'"
# A saved game is of the game's own type, by its name and by its content,
# and the desktop opens it with the menu entry.
printf '(;GM[416]FF[4]CA[UTF-8]SZ[4]KADREL[1]PLAYERS[2]PL[B])\n' >"$scratch/partie.kadrel"
cp "$scratch/partie.kadrel" "$scratch/sans-extension"
for saved in partie.kadrel sans-extension; do
    type=$(XDG_DATA_DIRS=$prefix/share:/usr/share XDG_DATA_HOME=$scratch/none \
        gio info -a standard::content-type "$scratch/$saved" | sed -n 's/^ *standard::content-type: //p')
    [ "$type" = application/x-kadrel-game ] || fail "$saved is of type '$type'"
done
grep -qx "application/x-kadrel-game=$app_id.desktop;" "$prefix/share/applications/mimeinfo.cache" ||
    fail "the desktop does not open a saved game with the menu entry"
[ "$(entry Categories)" = "Game;BoardGame;" ] || fail "categories: $(entry Categories)"
[ -n "$(entry Comment)" ] || fail "no comment in the menu entry"

# The entry's icon is found in the hicolor theme at every size, each picture
# as large as its folder says (width and height from the PNG header).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
icon=$(entry Icon)
for size in 16 32 48 64 128 256; do
    picture=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
    [ -f "$picture" ] || fail "no $size-pixel icon $picture"
    [ "$(png_size "$picture")" = "${size}x${size}" ] ||
        fail "$picture is $(png_size "$picture"), not ${size}x${size}"
done
cmp -s "$source/resources/MAINICON.png" "$prefix/share/icons/hicolor/16x16/apps/$icon.png" ||
    fail "the 16-pixel icon is not the program's own"
# The scalable icon draws at any size with librsvg, the library that draws
# the desktop's SVG icons.
scalable=$prefix/share/icons/hicolor/scalable/apps/$icon.svg
[ -f "$scalable" ] || fail "no scalable icon $scalable"
rsvg-convert --width 96 --height 96 --output "$scratch/icon-96.png" "$scalable" ||
    fail "rsvg-convert cannot draw $scalable"
[ "$(png_size "$scratch/icon-96.png")" = 96x96 ] || fail "$scalable draws at $(png_size "$scratch/icon-96.png")"

# --- the manual page -------------------------------------------------------------
[ -f "$manual" ] || fail "no manual page $manual"
# Rendered without a single warning, in a UTF-8 terminal and in a plain one.
for locale in C.UTF-8 C; do
    warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null) ||
        fail "man cannot render $manual"
    [ -z "$warnings" ] || fail "man warns about $manual ($locale): $warnings"
done
rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$manual" 2>/dev/null)
for expected in "KADREL(6)" "Kadrel 2.2" "--version" "Ctrl+Q" "Kadrel.ini" "Kadrel.stats" "Kadrel.view" "Kadrel.html"; do
    grep -qF -- "$expected" <<<"$rendered" || fail "the manual page does not mention $expected"
done

# --- the command line, with no display at all ----------------------------------
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$command" --version) ||
    fail "kadrel --version failed without a display"
[ "$version" = "Kadrel 2.2" ] || fail "kadrel --version printed '$version'"

# --- the installed command runs the game ---------------------------------------
start_xvfb || fail "Xvfb did not start"
export PATH=$prefix/bin:$PATH

# Starts the command found on the PATH from elsewhere, waits for its window,
# closes it with Ctrl+Q and waits until the program has ended by itself.
run_and_quit() {
    (cd "$scratch" && exec kadrel) &
    game_pid=$!
    # The main window, found by its title and by the class the menu entry
    # announces, so a desktop ties the window to the entry and its icon.
    local window
    window=$(timeout 60 xdotool search --sync --name '^Kadrel 2\.2' | head -n 1) ||
        fail "no window 'Kadrel 2.2'"
    xdotool search --classname "^$(entry StartupWMClass)\$" | grep -qx "$window" ||
        fail "the window is not of the menu entry's class '$(entry StartupWMClass)'"
    xdotool windowfocus --sync "$window" key ctrl+q
    timeout 60 tail --pid="$game_pid" -f /dev/null || fail "Ctrl+Q did not close the game"
    wait "$game_pid" || fail "the game ended with status $?"
    game_pid=""
}

settings=$program_dir/Kadrel.ini
run_and_quit
[ -f "$settings" ] || fail "no settings file beside the installed program"
for elsewhere in "$prefix/bin/Kadrel.ini" "$scratch/Kadrel.ini" "$HOME/Kadrel.ini"; do
    [ ! -e "$elsewhere" ] || fail "settings written to $elsewhere"
done
# No game was played: no statistics file.
statistics=$program_dir/Kadrel.stats
[ ! -e "$statistics" ] || fail "a statistics file without a game: $(cat "$statistics")"

# Options chosen earlier are read back and written again whole at the next exit.
printf '[Options]\nForbidden=Border\nPlayers=2\nLevel=4\n' >"$settings"
run_and_quit
printf '[Options]\r\nForbidden=Border\r\nPlayers=2\r\nLevel=4\r\n' | cmp -s - "$settings" ||
    fail "settings not kept across a restart: $(cat -A "$settings")"

# --- uninstall -----------------------------------------------------------------
# The statistics of played games, and a damaged copy set aside, as the game
# leaves them.
printf 'KadrelStatistics 1\nTwoPlayers 1 0 0 0\n' >"$statistics"
printf 'damaged\n' >"$statistics.illisible"
: >"$statistics.lock" # left by a game that ended while it saved
cmake -DMANIFEST="$manifest" -P "$source/cmake/Uninstall.cmake" >/dev/null
while read -r installed; do
    [ ! -e "$installed" ] && [ ! -L "$installed" ] || fail "$installed is still there"
done <"$manifest"
grep -qx "$manual" "$manifest" || fail "the manual page is not in the install manifest"
! grep -q x-kadrel-game "$prefix/share/mime/globs2" "$prefix/share/applications/mimeinfo.cache" ||
    fail "the desktop still knows the type of a saved game"
[ -f "$settings" ] || fail "uninstall removed the settings"
[ -f "$statistics" ] && [ -f "$statistics.illisible" ] || fail "uninstall removed the statistics"
cmake -DMANIFEST="$manifest" -DPURGE=1 -P "$source/cmake/Uninstall.cmake" >/dev/null
[ ! -e "$program_dir" ] || fail "purge left $program_dir"

echo "install, menu entry, metadata, manual page, command line, settings and uninstall: all right"
