#!/usr/bin/env bash
# Runs the benchmark on an Xvfb server of its own at 1920x1080, in a copy of
# the run folder with an empty Files/ beside the shipped size files.
# Usage: bench/run.sh [build dir]
set -euo pipefail
BUILD=${1:-build}
WORK=$(mktemp -d)
XVFB=
cleanup() {
    kill $(jobs -p) 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
mkdir -p "$WORK/run/Files"
cp -r "$BUILD/run/Images" "$WORK/run/"
cp "$BUILD"/run/Files/Image* "$WORK/run/Files/"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
XVFB=$!
for _ in $(seq 1 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$WORK/display")"
# The player's mouse: fifty moves a second for thirty seconds.
moves=$(awk 'BEGIN { for (i = 0; i < 1500; i++) { t = i * 0.05;
    printf "mousemove %d %d sleep 0.02 ", 960 + 900 * sin(t), 500 + 250 * sin(t * 2.3) } }')
xdotool $moves &
"$BUILD/bench/zumbel_bench" "$WORK/run"
"$BUILD/bench/preview_bench" "$WORK/run"
