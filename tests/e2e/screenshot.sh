#!/usr/bin/env bash
# The README's screenshot: the real game in a run folder of its own, on an
# Xvfb server of its own, played for a few seconds with the cheat on so
# that the bowl row is filled; saved as a PNG.
# Usage: screenshot.sh <program folder> <output.png> [WIDTHxHEIGHT]
set -euo pipefail
BUILD_RUN=$(cd "$1" && pwd)
OUT=$2
SIZE=${3:-1280x720}
. "$(dirname "$0")/desktop.sh"
start_xvfb "$SIZE"

lay_out_sized "$BUILD_RUN"
start

save_cheat_on
press splash start_game
wait_window game >/dev/null
sleep 1.5 # the game's own one-second start
xdotool key c # four full bowls and the fifth begun
width=${SIZE%x*}
height=${SIZE#*x}
# A player's mouse in the field's lower half, away from the fruit's way up.
for i in $(seq 1 60); do
    xdotool mousemove $((width / 8 + i * width / 90)) $((height * 5 / 8)) sleep 0.04
done
import -window root "$OUT"
xdotool key Escape
