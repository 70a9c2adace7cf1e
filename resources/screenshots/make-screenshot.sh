#!/usr/bin/env bash
# Takes resources/screenshots/kadrel.png, the picture the AppStream metadata
# shows: the real game in an X server of its own, a few moves into a game
# against the computer, cropped to the window. Needs Xvfb, xdotool and
# ImageMagick (import, convert).
#
#   resources/screenshots/make-screenshot.sh [EXECUTABLE]   (default build/bin/kadrel)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
executable=$(readlink -f "${1:-$here/../../build/bin/kadrel}")
output=$here/kadrel.png

# A copy of its own, so the options it saves at exit stay out of the build.
source "$here/../../scripts/xvfb-session.sh"
cp "$executable" "$scratch/kadrel"
printf '[Options]\r\nForbidden=Diagonal\r\nPlayers=1\r\nLevel=3\r\n' >"$scratch/Kadrel.ini"

start_xvfb

"$scratch/kadrel" &
game_pid=$!
window=$(timeout 60 xdotool search --sync --name '^Kadrel 2\.2' | head -n 1)
xdotool windowfocus --sync "$window" key F2
# "Joueur 1, voulez-vous commencer ?": yes.
question=$(timeout 60 xdotool search --sync --name '^Commencement de la partie' | head -n 1)
xdotool windowfocus --sync "$question" key Return

# The board sits 16 pixels inside the client area, below the menu bar; the
# client area is 172 pixels high.
eval "$(xdotool getwindowgeometry --shell "$window")"
board_x=$((X + 16))
board_y=$((Y + HEIGHT - 172 + 16))
play() {
    xdotool mousemove $((board_x + 30 * $1 + 15)) $((board_y + 30 * $2 + 15)) click 1
    sleep 2 # the computer's answer
}
play 0 0
play 1 3
xdotool mousemove 0 0

import -window root "$scratch/screen.png"
convert "$scratch/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -strip "$output"
echo "$output: ${WIDTH}x${HEIGHT}"
