#!/usr/bin/env bash
# Takes resources/screenshots/kadrel.png, the picture the AppStream metadata
# shows: the real game in an X server of its own, at 200 % with the last move
# marked (the player's view choices, in Kadrel.view), a few moves into a game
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
zoom=200
printf 'KadrelView 1\nZoom %d\nMarkPlay 1\nShowAnalysis 0\n' "$zoom" >"$scratch/Kadrel.view"

start_xvfb

"$scratch/kadrel" &
game_pid=$!
window=$(timeout 60 xdotool search --sync --name '^Kadrel 2\.2' | head -n 1)
xdotool windowfocus --sync "$window" key F2
# "Joueur 1, voulez-vous commencer ?": yes.
question=$(timeout 60 xdotool search --sync --name '^Commencement de la partie' | head -n 1)
xdotool windowfocus --sync "$question" key Return

# The board sits a margin (16 pixels at 100 %) inside the client area, below
# the menu bar and above the 19-pixel status bar; the client area is as high
# as it is wide. Margins and cells (30 pixels at 100 %) grow with the zoom.
eval "$(xdotool getwindowgeometry --shell "$window")"
margin=$((16 * zoom / 100))
cell=$((30 * zoom / 100))
board_x=$((X + margin))
board_y=$((Y + HEIGHT - 19 - WIDTH + margin))
play() {
    xdotool mousemove $((board_x + cell * $1 + cell / 2)) $((board_y + cell * $2 + cell / 2)) click 1
    sleep 2 # the computer's answer
}
play 0 0
play 1 3
xdotool mousemove 0 0

import -window root "$scratch/screen.png"
convert "$scratch/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -strip "$output"
echo "$output: ${WIDTH}x${HEIGHT}"
