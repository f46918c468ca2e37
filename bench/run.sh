#!/usr/bin/env bash
# Runs the benchmark on an Xvfb server of its own, in a copy of the run
# folder with an empty Files/ beside the shipped size files: at 1920x1080,
# then at 3840x2160 with QT_SCALE_FACTOR=2.
# Usage: bench/run.sh [build dir]
set -euo pipefail
BUILD=${1:-build}
. "$(dirname "$0")/../tests/e2e/desktop.sh"
lay_out_sized "$BUILD/run"

# One run at a screen size and scale.
bench_at() {
    local size=$1 scale=$2 width height moves mover
    width=${size%x*}
    height=${size#*x}
    rm -f "$WORK"/run/Files/Lives "$WORK"/run/Files/LowScore
    start_xvfb "$size"
    # The player's mouse: fifty moves a second for a minute, over the
    # same part of the field at every size.
    moves=$(awk -v w="$width" -v h="$height" 'BEGIN { for (i = 0; i < 3000; i++) { t = i * 0.05;
        printf "mousemove %d %d sleep 0.02 ", w * (0.5 + 0.47 * sin(t)), h * (0.46 + 0.23 * sin(t * 2.3)) } }')
    xdotool $moves &
    mover=$!
    echo "--- ${size}, QT_SCALE_FACTOR=${scale}"
    QT_SCALE_FACTOR=$scale "$BUILD/bench/zumbel_bench" "$WORK/run"
    if [ "$scale" = 1 ]; then
        "$BUILD/bench/preview_bench" "$WORK/run"
    fi
    kill "$mover" 2>/dev/null || true
    wait "$mover" 2>/dev/null || true
    stop_xvfb
}

bench_at 1920x1080 1
bench_at 3840x2160 2
