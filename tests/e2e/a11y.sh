#!/usr/bin/env bash
# End-to-end through the desktop's accessibility bus, the way a screen
# reader meets the program: the real program on an Xvfb server of its own
# at 1920x1080, in a session bus of its own with the accessibility bus
# running, its buttons pressed by their names through the accessibility
# interface (tests/e2e/a11y.py), bare or under openbox.
# Usage: a11y.sh <program folder> <case> [openbox]
#   options_save  splash, Options, lives set to 5, Save: the Lives file
#   sizing_save   splash, Options, the sizing tool, width 501, Save: the size files
#   trees         every window's tree printed and checked: each shown control
#                 has a role and a name (A11Y_TREES=<file> keeps the print)
set -euo pipefail
if [ -z "${ZUMBEL_A11Y_SESSION:-}" ]; then
    # A session bus of its own, which ends with this script, and a runtime
    # folder of its own, where the accessibility bus keeps its socket.
    runtime=$(mktemp -d)
    status=0
    ZUMBEL_A11Y_SESSION=1 XDG_RUNTIME_DIR=$runtime dbus-run-session -- bash "$0" "$@" || status=$?
    rm -rf "$runtime"
    exit "$status"
fi
BUILD_RUN=$1
CASE=$2
WM=${3:-}
. "$(dirname "$0")/desktop.sh"
# The system's Python, which has the accessibility bindings.
A11Y="/usr/bin/python3 $(dirname "$0")/a11y.py"

# The accessibility bus of this session, which the session bus starts when
# asked for its address (and ends with the session); Qt's bridge speaks on
# it whether or not a screen reader has said it listens.
start_bus() {
    for _ in $(seq 1 50); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "the accessibility bus did not start"
}

start_xvfb 1920x1080
start_bus
start_wm "$WM"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

bytes() { od -An -c "$1" | tr -s ' '; }

expect_file() { # file, printf format of the expected bytes
    local expected
    expected=$(printf "$2" | od -An -c | tr -s ' ')
    [ "$(bytes "$1")" = "$expected" ] || fail "$1 holds [$(bytes "$1")], expected [$expected]"
}

a11y() { $A11Y "$@" || fail "a11y.py $*"; }

case_options_save() {
    lay_out "$BUILD_RUN"
    start
    a11y press Zumbel Options
    a11y set-text Options "Number of Lives:" 5
    a11y press Options Save
    a11y gone Options
    expect_file "$WORK/run/Files/Lives" '5\r\n'
    a11y press Zumbel Exit
    expect_clean_exit Exit
}

case_sizing_save() {
    lay_out_sized "$BUILD_RUN"
    start
    a11y press Zumbel Options
    a11y press Options "Resize the Objects!"
    a11y set-value "Resize Your Fruit!" Width 501 # Apple 501 wide
    a11y has "Resize Your Fruit!" label "Unsaved Changes"
    a11y press "Resize Your Fruit!" Save
    a11y has "Resize Your Fruit!" label "Changes Saved"
    { printf '"Line1\r\n501\r\n'; sed -n '3,17p' "$BUILD_RUN/Files/ImageWidths"; printf '"\r\n'; } >"$WORK/widths"
    cmp -s "$WORK/run/Files/ImageWidths" "$WORK/widths" || fail "ImageWidths holds [$(bytes "$WORK/run/Files/ImageWidths")]"
    cmp -s "$WORK/run/Files/ImageHeights" "$BUILD_RUN/Files/ImageHeights" || fail "ImageHeights changed its bytes"
    a11y press "Resize Your Fruit!" Close
    a11y gone "Resize Your Fruit!"
    a11y press Zumbel Exit
    expect_clean_exit Exit
}

# Prints the tree of a window, headed by its name, and checks it; the
# print goes to A11Y_TREES too, when set.
tree() {
    { echo "=== $1"; $A11Y dump "$1"; } >"$WORK/tree" 2>&1 || { cat "$WORK/tree" >&2; fail "the tree of '$1'"; }
    cat "$WORK/tree"
    [ -z "${A11Y_TREES:-}" ] || cat "$WORK/tree" >>"$A11Y_TREES"
}

case_trees() {
    lay_out_sized "$BUILD_RUN"
    start
    a11y wait Zumbel
    tree Zumbel
    a11y press Zumbel Options
    tree Options
    a11y press Options "Resize the Objects!"
    a11y wait "Resize Your Fruit!"
    a11y press "Resize Your Fruit!" Pear # its message box: width and height run together
    a11y has Zumbel push\ button OK
    tree "Resize Your Fruit!"
    tree Zumbel # the splash menu and the message box
    a11y press Zumbel OK
    tree "Resize Your Fruit!"
    a11y press "Resize Your Fruit!" Close
    a11y press Options Save
    a11y press Zumbel About
    tree "About Zumbel"
    a11y press Zumbel Tutorial
    tree Tutorial
    a11y press Tutorial Next
    tree "Object of the game"
    a11y press "Object of the game" Next
    tree Catching
    a11y press Catching Next
    tree "The End!"
    a11y press "The End!" "Start Game!"
    a11y wait Zumbel!
    sleep 1.5 # the setup's second
    tree Zumbel!
    xdotool key q # the tick counters
    a11y has Zumbel push\ button OK
    tree Zumbel
    a11y press Zumbel OK
    sleep 0.5
    xdotool key l # give up: "You lost!"
    a11y has Zumbel label "You lost!"
    tree Zumbel
    a11y press Zumbel OK
    a11y gone Zumbel!
    a11y press Zumbel Exit
    expect_clean_exit Exit
}

"case_$CASE"
