#!/usr/bin/env bash
# The Debian package as a player gets it, in two steps:
#
#   package-test.sh installed PACKAGE.deb   once `apt-get install ./PACKAGE.deb` has run
#   package-test.sh purged PACKAGE.deb      once `apt-get purge kadrel` has run
#
# Installed: the files are where the package says, the manual page, the menu
# entry and the AppStream metadata pass their tools, `kadrel --version`
# answers for a user who is not root; then the installed command is played in
# an X server of its own with keys, as a person does: options chosen in the
# menu land in $HOME/.config/kadrel/Kadrel.ini (~/.config and its kadrel
# folder made for the player alone) and survive a restart, F1 shows the
# installed help page, a game abandoned after a move is counted in
# Kadrel.stats beside them (its lock gone once written), XDG_CONFIG_HOME moves
# them all, and nothing is written under /usr. When run as root (as CI runs),
# it also plays as an unprivileged user, with a home of their own, and as an
# account with neither HOME nor a home in the user database, which is told
# once at start that nothing is kept. Purged: no file of the package is left.
set -euo pipefail

step=$1
package=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
app_id=example.kadrel.Kadrel

source "$source_dir/scripts/xvfb-session.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The files and links the package holds (not its folders), as absolute paths.
package_files() {
    dpkg-deb --fsys-tarfile "$package" | tar -t | sed -n 's|^\./|/|; /[^/]$/p'
}

if [ "$step" = purged ]; then
    status=$(dpkg-query -W -f='${db:Status-Status}' kadrel 2>/dev/null || true)
    [ -z "$status" ] || [ "$status" = not-installed ] || fail "kadrel is still '$status'"
    while read -r file; do
        [ ! -e "$file" ] && [ ! -L "$file" ] || fail "the purge left $file"
    done < <(package_files)
    for folder in /usr/share/games/kadrel /usr/share/doc/kadrel; do
        [ ! -e "$folder" ] || fail "the purge left $folder"
    done
    echo "purge: no file of the package is left"
    exit 0
fi
[ "$step" = installed ] || fail "usage: package-test.sh installed|purged PACKAGE.deb"

program=/usr/games/kadrel
help_page=/usr/share/games/kadrel/Kadrel.html
desktop=/usr/share/applications/$app_id.desktop
metainfo=/usr/share/metainfo/$app_id.metainfo.xml
# Debian's PATH for users, which holds /usr/games (root's does not).
user_path=/usr/local/bin:/usr/bin:/bin:/usr/games

# --- what went where ------------------------------------------------------------
[ "$(dpkg-query -W -f='${db:Status-Status}' kadrel)" = installed ] || fail "kadrel is not installed"
while read -r file; do
    [ -e "$file" ] || fail "$file of the package is missing"
done < <(package_files)
for file in "$program" "$help_page" /usr/share/doc/kadrel/copyright \
    /usr/share/doc/kadrel/changelog.gz "$desktop" "$metainfo"; do
    package_files | grep -qx "$file" || fail "the package has no $file"
done
[ -x "$program" ] && [ ! -L "$program" ] || fail "$program is not the program"
for size in 16 32 48 64 128 256; do
    package_files | grep -qx "/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" ||
        fail "no $size-pixel icon"
done
package_files | grep -qx "/usr/share/icons/hicolor/scalable/apps/$app_id.svg" ||
    fail "no scalable icon"
depends=$(dpkg-query -W -f='${Depends}' kadrel)
grep -qE '(^|, )fonts-liberation(,|$)' <<<"$depends" || fail "Depends lacks fonts-liberation: $depends"

# --- manual page, menu entry, metadata --------------------------------------------
manual=$(man -w kadrel) || fail "man -w finds no page for kadrel"
[ "$manual" = /usr/share/man/man6/kadrel.6.gz ] || fail "man -w kadrel gives $manual"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null) ||
    fail "man cannot render $manual"
[ -z "$warnings" ] || fail "man warns about $manual: $warnings"
# The FICHIERS section names each player's folder and the installed help page.
files_section=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$manual" 2>/dev/null |
    sed -n '/^FICHIERS/,/^VOIR AUSSI/p')
for expected in '$XDG_CONFIG_HOME/kadrel/' '~/.config/kadrel/' Kadrel.ini Kadrel.stats "$help_page"; do
    grep -qF -- "$expected" <<<"$files_section" || fail "FICHIERS does not name $expected"
done
! grep -qF '.local' <<<"$files_section" || fail "FICHIERS describes the per-user install"

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
[ "$(sed -n 's/^Exec=//p' "$desktop")" = "$program %f" ] || fail "the menu entry does not start $program %f"
# A saved game is of the game's own type, which the menu entry opens.
[ -f /usr/share/mime/packages/$app_id.xml ] || fail "no type of a saved game"
grep -q '^application/x-kadrel-game:\*\.kadrel$' /usr/share/mime/globs ||
    fail "the desktop's database does not know the type of a saved game"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"

# --- the command line, for a user who is not root -----------------------------------
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
version=$(env -i PATH=$user_path "${as_user[@]}" kadrel --version) ||
    fail "kadrel --version failed for a user who is not root"
[ "$version" = "Kadrel $(dpkg-query -W -f='${Version}' kadrel)" ] ||
    fail "kadrel --version printed '$version'"

# --- the installed game, played --------------------------------------------------------
start_xvfb || fail "Xvfb did not start"
# Nothing the game does may change a file under /usr from here on.
marker=$scratch/before-play
touch "$marker"

# The game of a player, started by its name from another folder with only
# these variables (HOME=..., XDG_CONFIG_HOME=...) besides the display's.
# `game_user` runs it as that user (empty: as this one).
game_user=()
start_game() { # variables...
    (cd "$scratch" && exec env -i PATH=$user_path "$@" DISPLAY="$DISPLAY" \
        QT_QPA_PLATFORM=xcb "${game_user[@]}" kadrel) &
    game_pid=$!
    window=$(timeout 60 xdotool search --sync --name "^${version//./\\.}\$" | head -n 1) ||
        fail "no window '$version'"
}
keys() {
    xdotool windowfocus --sync "$window" key "$@"
}
# Presses Return in the box whose title matches the pattern (a regular
# expression) once it shows.
answer_box() { # title pattern
    local box
    box=$(timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) || fail "no box '$1'"
    xdotool windowfocus --sync "$box" key Return
}
quit_game() {
    keys ctrl+q
    timeout 60 tail --pid="$game_pid" -f /dev/null || fail "Ctrl+Q did not close the game"
    wait "$game_pid" || fail "the game ended with status $?"
    game_pid=""
}
# Polls, as QTRY does, until the command succeeds (30 s at most).
eventually() {
    local tries=300
    until "$@"; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || return 1
        sleep 0.1
    done
}

home=$scratch/home
mkdir -m 700 "$home"
settings=$home/.config/kadrel/Kadrel.ini
chosen=$'[Options]\r\nForbidden=Border\r\nPlayers=2\r\nLevel=5\r\n'

# Options chosen in the menu with keys: "Bord" (Options > Interdit, fifth),
# "2 joueurs" (Options > Joueurs, second), "Expert" (Options > Niveau, fifth).
start_game HOME="$home"
keys alt+o Right Down Down Down Down Return
keys alt+o Down Right Down Return
keys alt+o Down Down Right Down Down Down Down Return
quit_game
[ -f "$settings" ] || fail "no $settings after the first run"
printf '%s' "$chosen" | cmp -s - "$settings" || fail "the options written: $(cat -A "$settings")"
for folder in "$home/.config" "$home/.config/kadrel"; do
    [ "$(stat -c %a "$folder")" = 700 ] || fail "$folder is open to others"
done

# Read back at the next start and written again whole at its exit; F1 shows
# the installed help page: each heading of the page is a line of the text
# the help window copies (Ctrl+A, Ctrl+C) to the clipboard.
start_game HOME="$home"
keys F1
help_window=$(timeout 60 xdotool search --sync --name '^Aide de Kadrel$' | head -n 1) ||
    fail "F1 opened no help window"
xdotool windowfocus --sync "$help_window" key ctrl+a ctrl+c
copied=$scratch/help.txt
help_copied() { xclip -o -selection clipboard >"$copied" 2>/dev/null && grep -q . "$copied"; }
eventually help_copied || fail "the help window copied no text"
! grep -q introuvable "$copied" || fail "the help window says: $(head -n 3 "$copied")"
headings=$(sed -n 's|.*<h[12]><a name="topic[0-9]*"></a>\(.*\)</h[12]>.*|\1|p' "$help_page")
[ -n "$headings" ] || fail "no heading found in $help_page"
while read -r heading; do
    grep -qxF "$heading" "$copied" || fail "the help window does not show '$heading'"
done <<<"$headings"
quit_game
printf '%s' "$chosen" | cmp -s - "$settings" || fail "options not kept across a restart: $(cat -A "$settings")"

# A game of two players on the border layout (the middle cells are never
# blocked there): a cross in the second row and column, then "Terminer
# partie". It counts as abandoned, in the statistics file beside the options,
# and the file's lock is gone once it is written.
statistics=$home/.config/kadrel/Kadrel.stats
start_game HOME="$home"
keys F2 Down Right space ctrl+a
answer_box "Partie termin.*"
counted() { grep -qx 'TwoPlayers 0 0 0 1' "$statistics" 2>/dev/null; }
eventually counted || fail "the game was not counted: $(cat "$statistics" 2>&1)"
quit_game
grep -qx 'TwoPlayers 0 0 0 1' "$statistics" || fail "the count changed at exit: $(cat "$statistics")"
[ ! -e "$statistics.lock" ] || fail "the statistics' lock was left behind"
printf '%s' "$chosen" | cmp -s - "$settings" || fail "options changed by a game: $(cat -A "$settings")"

# XDG_CONFIG_HOME names the folder of the player's files: made there, for
# them alone, with the folders above it; the ones in ~/.config stay as they are.
config_home=$scratch/xdg/config
cp -p "$settings" "$scratch/settings-before"
start_game HOME="$home" XDG_CONFIG_HOME="$config_home"
quit_game
printf '[Options]\r\nForbidden=Diagonal\r\nPlayers=1\r\nLevel=1\r\n' |
    cmp -s - "$config_home/kadrel/Kadrel.ini" || fail "no options in \$XDG_CONFIG_HOME/kadrel"
for folder in "$scratch/xdg" "$config_home" "$config_home/kadrel"; do
    [ "$(stat -c %a "$folder")" = 700 ] || fail "$folder is open to others"
done
cmp -s "$scratch/settings-before" "$settings" || fail "XDG_CONFIG_HOME set, ~/.config was written"

# Another player, not root, has a folder of their own.
if [ "$(id -u)" -eq 0 ]; then
    other_home=$scratch/other
    chmod o+x "$scratch" # their way to their home
    mkdir -m 700 "$other_home"
    chown nobody:nogroup "$other_home"
    game_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    start_game HOME="$other_home"
    quit_game
    printf '[Options]\r\nForbidden=Diagonal\r\nPlayers=1\r\nLevel=1\r\n' |
        cmp -s - "$other_home/.config/kadrel/Kadrel.ini" || fail "no options of their own for nobody"
    [ "$(stat -c %U "$other_home/.config/kadrel/Kadrel.ini")" = nobody ] ||
        fail "the other player's options do not belong to them"

    # An account with neither HOME nor an entry in the user database: one
    # error box at start, then the game plays, keeps nothing and closes
    # without another box.
    uid=4242
    while getent passwd "$uid" >/dev/null; do uid=$((uid + 1)); done
    root_config_before=$([ -e /.config ] && echo there || true)
    game_user=(setpriv --reuid="$uid" --regid="$uid" --clear-groups)
    start_game
    answer_box Kadrel
    # One player (the default options): player 1 begins, in the first
    # column, which no layout of the default mode blocks.
    keys F2
    answer_box "Commencement de la partie"
    keys Down space ctrl+a
    answer_box "Partie termin.*"
    quit_game
    [ -n "$root_config_before" ] || [ ! -e /.config ] ||
        fail "/.config was made for an account without a home"
    game_user=()
fi

written=$(find /usr -newer "$marker" -print 2>/dev/null | head -n 20)
[ -z "$written" ] || fail "the game wrote under /usr: $written"

echo "package: files, manual page, menu entry, metadata, --version, options and a game counted in ~/.config/kadrel, XDG_CONFIG_HOME, help, no home, nothing under /usr: all right"
