#!/usr/bin/env bash
# Draws the menu entry's icons of 32 to 256 pixels from the scalable icon
# kadrel.svg, with rsvg-convert (Debian's librsvg2-bin). Run it after a change
# of kadrel.svg and commit the pictures: the game's build and its Debian
# package then need no drawing tool, and the `icons` test tells when the
# pictures no longer match the drawing. The 16-pixel icon is the program's
# own picture, MAINICON.png (resources/make-pictures.py).
#
#   make-icons.sh [FOLDER]    writes kadrel-SIZE.png into FOLDER (default: beside this script)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
folder=${1:-$here}
for size in 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --output "$folder/kadrel-$size.png" \
        "$here/kadrel.svg"
done
