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

lay_out "$BUILD_RUN"
cp "$BUILD_RUN/Files/ImageWidths" "$BUILD_RUN/Files/ImageHeights" "$WORK/run/Files/"
start

shoot() { sleep 0.4; import -window "$1" "$OUT/$2.png"; }

loader=$(wait_window '^Loading$')
sleep 0.8
shoot "$loader" loader
splash=$(wait_window '^Zumbel$')
shoot "$splash" splash
click_in "$splash" 44 245 # Options
options=$(wait_window '^Options$')
shoot "$options" options
click_in "$options" 72 168 # Resize the Objects!
sizing=$(wait_window '^Resize Your Fruit!$')
shoot "$sizing" sizing
xdotool windowclose "$sizing" 2>/dev/null || xdotool windowunmap "$sizing"
xdotool windowclose "$options" 2>/dev/null || xdotool windowunmap "$options"
click_in "$splash" 244 244 # About
about=$(wait_window '^About Zumbel$')
shoot "$about" about
xdotool windowclose "$about" 2>/dev/null || xdotool windowunmap "$about"
click_in "$splash" 140 244 # Tutorial
page=$(wait_window '^Tutorial$')
shoot "$page" tutorial1
click_in "$page" 332 216
page=$(wait_window '^Object of the game$')
shoot "$page" tutorial2
click_in "$page" 349 220
page=$(wait_window '^Catching$')
shoot "$page" tutorial3
click_in "$page" 352 220
page=$(wait_window '^The End!$')
shoot "$page" tutorial4
click_in "$page" 360 232 # Start Game!
wait_window '^Zumbel!$' >/dev/null
sleep 3
import -window root "$OUT/game.png"
xdotool key Escape
