#!/usr/bin/env bash
# Screenshots of every window of the real program at one screen size and
# scale, to look at: the loader, the splash menu, the options, the sizing
# tool, the about window, the four tutorial pages and the game.
# Usage: looks.sh <program folder> <output folder> [WIDTHxHEIGHT] [scale]
set -euo pipefail
BUILD_RUN=$(cd "$1" && pwd)
OUT=$2
SIZE=${3:-1920x1080}
SCALE=${4:-1}
. "$(dirname "$0")/desktop.sh"
mkdir -p "$OUT"

start_xvfb "$SIZE"
export QT_SCALE_FACTOR=$SCALE
CLICK_SCALE=$SCALE

lay_out_sized "$BUILD_RUN"
start

shoot() { sleep 0.4; import -window "$1" "$OUT/$2.png"; }
close_window() { xdotool windowclose "$1" 2>/dev/null || xdotool windowunmap "$1"; }

loader=$(wait_window loader)
sleep 0.8
shoot "$loader" loader
splash=$(wait_window splash)
shoot "$splash" splash
press splash options
options=$(wait_window options)
shoot "$options" options
press options resize
sizing=$(wait_window sizing)
shoot "$sizing" sizing
close_window "$sizing"
close_window "$options"
press splash about
about=$(wait_window about)
shoot "$about" about
close_window "$about"
press splash tutorial
for page in tutorial1 tutorial2 tutorial3 tutorial4; do
    id=$(wait_window "$page")
    shoot "$id" "$page"
    [ "$page" = tutorial4 ] || press "$page" next
done
press tutorial4 start_game
wait_window game >/dev/null
sleep 3
import -window root "$OUT/game.png"
xdotool key Escape
