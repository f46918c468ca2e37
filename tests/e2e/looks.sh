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
WORK=$(mktemp -d)
PID=
XVFB=
cleanup() {
    [ -z "$PID" ] || kill "$PID" 2>/dev/null || true
    [ -z "$XVFB" ] || kill "$XVFB" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$OUT"

Xvfb -displayfd 3 -screen 0 "${SIZE}x24" -nolisten tcp 3>"$WORK/display" 2>/dev/null &
XVFB=$!
for _ in $(seq 1 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$WORK/display")"
export QT_SCALE_FACTOR=$SCALE

mkdir -p "$WORK/run/Files"
cp "$BUILD_RUN/Zumbel" "$WORK/run/"
cp -r "$BUILD_RUN/Images" "$WORK/run/"
cp "$BUILD_RUN/Files/ImageWidths" "$BUILD_RUN/Files/ImageHeights" "$WORK/run/Files/"
(cd "$WORK/run" && exec ./Zumbel) >"$WORK/out.log" 2>&1 &
PID=$!

wait_window() {
    local id
    for _ in $(seq 1 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    fail "no window named '$1'"
}
# Clicks at a point given in the window's design pixels (scaled here).
click_in() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + $2 * SCALE)) $((Y + $3 * SCALE)) click 1
}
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
