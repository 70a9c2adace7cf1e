#!/usr/bin/env bash
# Takes resources/screenshots/review.png, the review of a saved game that the
# README and the AppStream metadata show: the real game opened with
# `kadrel FICHIER` in an X server of its own, the computer's mistake chosen
# and the analysis shown, cropped to the review's window. Needs Xvfb, xdotool
# and ImageMagick (import, convert).
#
#   resources/screenshots/make-review-screenshot.sh [EXECUTABLE]   (default build/bin/kadrel)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
executable=$(readlink -f "${1:-$here/../../build/bin/kadrel}")
output=$here/review.png

# A copy of its own, so the options it saves at exit stay out of the build.
# shellcheck source=../../scripts/xvfb-session.sh
source "$here/../../scripts/xvfb-session.sh"
cp "$executable" "$scratch/kadrel"
printf '[Options]\r\nForbidden=Diagonal\r\nPlayers=1\r\nLevel=3\r\n' >"$scratch/Kadrel.ini"
# A game against the computer at level 2: it lets player 1 complete the
# first column.
cat >"$scratch/Partie du 2026-12-17.kadrel" <<'GAME'
(;GM[416]FF[4]CA[UTF-8]SZ[4]KADREL[1]
PLAYERS[1]LEVEL[2]PB[Joueur 1]PW[Ordinateur, niveau 2]DT[2026-12-17]
FORBIDDEN[bb][cc]PL[B]RE[B+]
;B[bd];W[ba];B[ab];W[dd];B[ac];W[da];B[aa])
GAME

start_xvfb

"$scratch/kadrel" "$scratch/Partie du 2026-12-17.kadrel" &
review=$(timeout 60 xdotool search --sync --name '^Revoir la partie' | head -n 1)
# The computer's fourth move, with the analysis of the position after it.
xdotool windowfocus --sync "$review" key Home Down Down Down Down Down alt+a
sleep 1 # the window repainted
eval "$(xdotool getwindowgeometry --shell "$review")"
import -window root "$scratch/screen.png"
convert "$scratch/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -strip "$output"
echo "$output: ${WIDTH}x${HEIGHT}"
