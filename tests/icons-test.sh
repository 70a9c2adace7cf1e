#!/usr/bin/env bash
# The menu entry's icons of 32 to 256 pixels are those that
# resources/icons/make-icons.sh draws from the scalable icon: a change of
# kadrel.svg without the pictures drawn again fails here.
#
#   icons-test.sh SOURCE_DIR
set -euo pipefail

icons=$(cd "$1" && pwd)/resources/icons
drawn=$(mktemp -d)
trap 'rm -rf "$drawn"' EXIT

"$icons/make-icons.sh" "$drawn"
for size in 32 48 64 128 256; do
    cmp -s "$drawn/kadrel-$size.png" "$icons/kadrel-$size.png" || {
        echo "FAIL: resources/icons/kadrel-$size.png is not drawn from kadrel.svg:" \
            "run resources/icons/make-icons.sh" >&2
        exit 1
    }
done
echo "the icons of 32 to 256 pixels are drawn from the scalable icon"
