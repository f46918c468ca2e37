#!/usr/bin/env bash
# Runs the benchmark on an Xvfb server of its own, in a copy of the run
# folder with an empty Files/ beside the shipped size files: at 1920x1080,
# then at 3840x2160 with QT_SCALE_FACTOR=2.
# Usage: bench/run.sh [build dir]
set -euo pipefail
BUILD=${1:-build}
WORK=$(mktemp -d)
cleanup() {
    kill $(jobs -p) 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
mkdir -p "$WORK/run/Files"
cp -r "$BUILD/run/Images" "$WORK/run/"
cp "$BUILD"/run/Files/Image* "$WORK/run/Files/"

# One run at a screen size and scale.
bench_at() {
    local size=$1 scale=$2 width height xvfb moves
    width=${size%x*}
    height=${size#*x}
    rm -f "$WORK/display" "$WORK"/run/Files/Lives "$WORK"/run/Files/LowScore
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$WORK/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 1 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
    # The player's mouse: fifty moves a second for a minute, over the
    # same part of the field at every size.
    moves=$(awk -v w="$width" -v h="$height" 'BEGIN { for (i = 0; i < 3000; i++) { t = i * 0.05;
        printf "mousemove %d %d sleep 0.02 ", w * (0.5 + 0.47 * sin(t)), h * (0.46 + 0.23 * sin(t * 2.3)) } }')
    DISPLAY=":$(cat "$WORK/display")" xdotool $moves &
    echo "--- ${size}, QT_SCALE_FACTOR=${scale}"
    DISPLAY=":$(cat "$WORK/display")" QT_SCALE_FACTOR=$scale "$BUILD/bench/zumbel_bench" "$WORK/run"
    if [ "$scale" = 1 ]; then
        DISPLAY=":$(cat "$WORK/display")" "$BUILD/bench/preview_bench" "$WORK/run"
    fi
    kill %% 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
}

bench_at 1920x1080 1
bench_at 3840x2160 2
