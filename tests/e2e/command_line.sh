#!/usr/bin/env bash
# End-to-end: the program takes no command line. Started with Qt's own
# options after its name, it is the program started without them:
#   qt_options: -qwindowtitle Hacked -reverse -style windows -stylesheet
#     (a sheet that paints everything red): the windows keep their captions
#     ("Hacked" otherwise), the splash menu is the same picture at the same
#     place, pixel for pixel ("Start !Game" when mirrored), and "Tutorial"
#     opens the first tutorial page.
#   platform: -platform offscreen: the windows still come up on the display.
# Usage: command_line.sh <program folder> <case> [openbox|xfwm4]
set -euo pipefail
BUILD_RUN=$1
CASE=$2
WM=${3:-}
. "$(dirname "$0")/desktop.sh"

# Starts the program of the run folder with arguments.
start_with() {
    (cd "$WORK/run" && exec ./Zumbel "$@") >"$WORK/out.log" 2>&1 &
    PID=$!
}

# The splash menu once it has settled: a picture of it to a file, and its
# place and size (X Y WIDTH HEIGHT) on the output.
settled_splash() {
    local splash
    splash=$(wait_window splash)
    xdotool mousemove 1000 700 # no button under the pointer
    sleep 1
    import -window "$splash" "$1"
    geometry "$splash"
}

expect_name() {
    local name
    name=$(xdotool getwindowname "$1")
    echo "window $1: \"$name\""
    [ "$name" = "$2" ] || fail "window caption \"$name\", expected \"$2\""
}

case_qt_options() {
    printf 'QWidget { background: red; color: red; }\n' >"$WORK/red.qss"
    local plain hacked differ loader splash page
    start
    plain=$(settled_splash "$WORK/plain.png")
    press splash exit
    expect_clean_exit "Exit"

    start_with -qwindowtitle Hacked -reverse -style windows -stylesheet "$WORK/red.qss"
    loader=$(wait_window loader)
    expect_name "$loader" Loading
    hacked=$(settled_splash "$WORK/options.png")
    echo "splash without options at $plain, with them at $hacked"
    [ "$hacked" = "$plain" ] || fail "the splash menu moved or changed size: $plain, then $hacked"
    differ=$(compare -metric AE "$WORK/plain.png" "$WORK/options.png" null: 2>&1 || true)
    echo "pixels that differ: $differ"
    [ "$differ" = 0 ] || fail "the splash menu looks different with the options: $differ pixels"
    splash=$(wait_window splash)
    expect_name "$splash" Zumbel
    press splash tutorial
    page=$(wait_window tutorial1)
    expect_name "$page" Tutorial
    press splash exit
    expect_clean_exit "Exit"
}

case_platform() {
    local loader
    start_with -platform offscreen
    loader=$(wait_window loader)
    expect_name "$loader" Loading
    wait_window splash >/dev/null
    press splash exit
    expect_clean_exit "Exit"
}

start_xvfb 1024x768
start_wm "$WM"
lay_out_sized "$BUILD_RUN"
"case_$CASE"
echo "PASS: $CASE $WM"
