#!/usr/bin/env bash
# The README's screenshot: the real game in a run folder of its own, on an
# Xvfb server of its own, played for a few seconds with the cheat on so
# that the bowl row is filled; saved as a PNG.
# Usage: screenshot.sh <program folder> <output.png> [WIDTHxHEIGHT]
set -euo pipefail
BUILD_RUN=$(cd "$1" && pwd)
OUT=$2
SIZE=${3:-1280x720}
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

Xvfb -displayfd 3 -screen 0 "${SIZE}x24" -nolisten tcp 3>"$WORK/display" 2>/dev/null &
XVFB=$!
for _ in $(seq 1 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$WORK/display")"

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
        sleep 0.1
    done
    fail "no window named '$1'"
}
click_in() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}

splash=$(wait_window '^Zumbel$')
click_in "$splash" 44 245 # Options
options=$(wait_window '^Options$')
click_in "$options" 72 96 # Activate Cheat!
click_in "$options" 264 188 # Save
sleep 0.3
click_in "$splash" 192 200 # Start Game!
wait_window '^Zumbel!$' >/dev/null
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
