#!/usr/bin/env bash
# Started without any display, the program says so in one line and ends
# with status 1 (rather than Qt's abort).
# Usage: no_display.sh <program>
set -uo pipefail
PROGRAM=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
check() { # display ("" for none), expected line
    local out status
    if [ -z "$1" ]; then
        out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PROGRAM" 2>&1)
    else
        out=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$1" "$PROGRAM" 2>&1)
    fi
    status=$?
    [ "$status" = 1 ] || fail "display '$1': status $status, output: $out"
    [ "$out" = "$2" ] || fail "display '$1': output [$out], expected [$2]"
}
check "" "Zumbel needs a graphical desktop: cannot open display (DISPLAY is not set)"
check ":65000" "Zumbel needs a graphical desktop: cannot open display :65000"
echo "no display: one line, status 1"
