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
#   heard         the tutorial, About, the cheat, the lives box, the sizing
#                 tool's pick and Save, and its Pear box: what a screen reader
#                 hears as each window opens and each text changes
#   orca          the same way under Orca, its speech off, which logs what it
#                 would say: the first two pages and About read whole, the
#                 cheat, the lives box (label first), the pick and Save said,
#                 then a pick by keyboard: the width bar said once
#                 (ORCA_SAID=<file> keeps what it said, ORCA_LOG=<file> its
#                 whole log when a check fails)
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

# The listener and the screen reader end with the script too.
LISTENER=
ORCA=
# Either may have ended already; the desktop is cleaned up all the same.
trap '[ -z "$LISTENER" ] || kill "$LISTENER" 2>/dev/null || true; [ -z "$ORCA" ] || kill -KILL "$ORCA" 2>/dev/null || true; cleanup' EXIT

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

# What a screen reader hears, from the listener started by listen, in
# $WORK/heard: a line an event, "type detail | role | name | data".
listen() {
    rm -f "$WORK/heard" "$WORK/heard.stop" "$WORK/heard.ready"
    $A11Y listen "$WORK/heard" &
    LISTENER=$!
    for _ in $(seq 1 100); do
        [ -e "$WORK/heard.ready" ] && return 0
        sleep 0.1
    done
    fail "the listener did not start"
}
stop_listening() {
    touch "$WORK/heard.stop"
    wait "$LISTENER" || fail "the listener failed"
    LISTENER=
}

# Orca with its speech off and prefs of its own, logging what it would say
# to $WORK/orca.log. (It ends with the script, by KILL: an idle Orca does
# not answer TERM.)
start_orca() {
    mkdir -p "$WORK/orca-prefs" "$WORK/orca-bin"
    # Orca will not start while the user runs another Orca, in whatever
    # session: each test has a session of its own, and other tests may run
    # Orca beside this one. Its check (pgrep for "orca") finds none here.
    printf '#!/bin/sh\ncase " $* " in *" -x orca "*) exit 1 ;; esac\nexec /usr/bin/pgrep "$@"\n' >"$WORK/orca-bin/pgrep"
    chmod +x "$WORK/orca-bin/pgrep"
    # Orca writes its log through a buffer that it empties only when full:
    # here it writes every line at once, so the log holds all it said.
    PATH="$WORK/orca-bin:$PATH" /usr/bin/python3 -c '
import builtins, runpy, sys
plain_open = builtins.open
def line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if buffering == -1 and "w" in mode and "b" not in mode:
        buffering = 1
    return plain_open(file, mode, buffering, *args, **kwargs)
builtins.open = line_buffered
sys.argv = ["orca"] + sys.argv[1:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
' -d speech -u "$WORK/orca-prefs" --debug-file="$WORK/orca.log" >"$WORK/orca.out" 2>&1 &
    ORCA=$!
    for _ in $(seq 1 100); do
        grep -q "ORCA: Starting registry" "$WORK/orca.log" 2>/dev/null && return 0
        sleep 0.2
    done
    cat "$WORK/orca.out" >&2
    fail "orca did not start"
}

# A blind player's way through the windows, by keyboard where the keyboard
# is on the control (Space on the focused button), through the
# accessibility interface to open the next window.
walk_through() {
    a11y wait Zumbel
    a11y press Zumbel Tutorial
    a11y wait Tutorial
    settle
    xdotool key space # Next, which has the focus
    a11y wait "Object of the game"
    settle
    a11y press Zumbel About
    a11y wait "About Zumbel"
    settle
    a11y press Zumbel Options
    a11y wait Options
    settle
    xdotool key space # "Activate Cheat!", which has the focus
    a11y has Options label "The cheat is activated! You cheater!!"
    settle
    xdotool key Tab Tab Tab # past Save and "Resize the Objects!" to the lives box
    settle
    a11y press Options "Resize the Objects!"
    a11y wait "Resize Your Fruit!"
    settle
    a11y press "Resize Your Fruit!" Plum
    a11y has "Resize Your Fruit!" image Plum
    settle
    xdotool key space # Save, which has the focus
    a11y has "Resize Your Fruit!" label "Changes Saved"
    settle
}

# Time for the events of what was just done to reach the listeners.
settle() { sleep 0.7; }

# The heard lines that match an extended regular expression, and how many
# there must be.
expect_heard() { # count, pattern
    local n
    n=$(grep -cE "$2" "$WORK/heard" || true)
    [ "$n" = "$1" ] || { cat "$WORK/heard" >&2; fail "heard '$2' $n times, expected $1"; }
}

case_heard() {
    lay_out_sized "$BUILD_RUN"
    listen
    start
    walk_through
    # A box over the sizing tool: Pear from the menu by keyboard, its box
    # closed with Return.
    xdotool key F10 Return $(printf 'Down %.0s' $(seq 1 10)) Return
    a11y has Zumbel push\ button OK
    settle
    xdotool key Return
    a11y gone Zumbel\ OK 2>/dev/null || true
    settle
    stop_listening
    # The pages and About come up as dialogs, which a screen reader reads
    # whole; About, with nothing to focus, has the focus itself.
    expect_heard 1 '^window:activate 0 \| dialog \| Tutorial \|'
    expect_heard 1 '^window:activate 0 \| dialog \| Object of the game \|'
    expect_heard 1 '^window:activate 0 \| dialog \| About Zumbel \|'
    expect_heard 1 '^object:state-changed:focused 1 \| dialog \| About Zumbel \|'
    # Each change is said once, with its last text, and nothing else is.
    expect_heard 1 '^object:state-changed:showing 1 \| notification \| The cheat is activated! You cheater!! \|'
    expect_heard 1 '^object:state-changed:showing 1 \| notification \| Plum\. Unsaved Changes \|'
    expect_heard 1 '^object:state-changed:showing 1 \| notification \| Changes Saved \|'
    expect_heard 1 '^object:state-changed:showing 1 \| notification \| Pear\. Unsaved Changes \|'
    expect_heard 4 '^object:state-changed:showing 1 \| notification \|'
    # Tab into the lives box: the focus first, then the selection of its text.
    first_heard() { { grep -nE "$1" "$WORK/heard" || true; } | head -n 1 | cut -d: -f1; }
    focused=$(first_heard '^object:state-changed:focused 1 \| [a-z ]+ \| Number of Lives: \|')
    selected=$(first_heard '^object:text-selection-changed [0-9]+ \| [a-z ]+ \| Number of Lives: \|')
    [ -n "$focused" ] && [ -n "$selected" ] && [ "$focused" -lt "$selected" ] ||
        { cat "$WORK/heard" >&2; fail "the lives box's focus (line $focused) did not come before its selection (line $selected)"; }
    # The sizing tool has the keyboard again after the box, once, and the
    # change made around the box is said after it.
    sed -n '/focused 1 | push button | OK/,$p' "$WORK/heard" >"$WORK/heard.after"
    mv "$WORK/heard.after" "$WORK/heard"
    expect_heard 1 '^window:activate 0 \| frame \| Resize Your Fruit! \|'
    expect_heard 1 '^object:state-changed:showing 1 \| notification \| Pear\. Unsaved Changes \|'
    a11y press Zumbel Exit
    expect_clean_exit Exit
}

# Orca said a line that holds the text, once; what it says is in
# $WORK/said, an utterance a line. It may still be busy with the last
# events: up to ten seconds.
said() {
    local n
    for _ in $(seq 1 50); do
        grep "SPEECH OUTPUT" "$WORK/orca.log" | sed -E "s/.*SPEECH OUTPUT: '(.*)' ?[{]'established.*/\1/" >"$WORK/said"
        n=$(grep -cF -- "$1" "$WORK/said" || true)
        [ "$n" = 0 ] || break
        sleep 0.2
    done
    [ "$n" = 1 ] || { [ -z "${ORCA_LOG:-}" ] || cp "$WORK/orca.log" "$ORCA_LOG"; cat "$WORK/said" >&2; fail "Orca said '$1' $n times, expected once"; }
}

case_orca() {
    lay_out_sized "$BUILD_RUN"
    start_orca
    start
    walk_through
    said "Tutorial dialog Welcome to Zumbel! There are a few things you are going to know before you begin... click next to begin the tutorial."
    said "Object of the game dialog You have the entire Yellow Class coming over tonight"
    said "About Zumbel dialog Zumbel, by the Zumbel team Written in a school programming class All rights reserved by the Zumbel team, 2026."
    said "notification The cheat is activated! You cheater!!"
    # The lives box: its label, then its text, selected, said once.
    said "Number of Lives: text."
    [ "$(grep -xF -A1 "Number of Lives: text." "$WORK/said" | tail -n 1)" = "3 selected." ] ||
        { cat "$WORK/said" >&2; fail "Orca did not say the lives box's text right after its label"; }
    [ "$(grep -cF selected "$WORK/said")" = 1 ] || { cat "$WORK/said" >&2; fail "Orca said 'selected' more than once"; }
    said "notification Plum. Unsaved Changes."
    said "notification Changes Saved."
    # A pick by keyboard while the width bar has the focus: the focus comes
    # back to the bar as the menu closes, and the bar's new value is said
    # with it, once.
    xdotool key F10 Return $(printf 'Down %.0s' $(seq 1 12)) Return
    a11y has "Resize Your Fruit!" image Pomegranate
    said "notification Pomegranate. Unsaved Changes."
    said "Width scroll bar 960."
    [ "$(grep -cxE '[0-9]+' "$WORK/said" || true)" = 0 ] || { cat "$WORK/said" >&2; fail "Orca said a bar's value on its own"; }
    [ -z "${ORCA_SAID:-}" ] || cp "$WORK/said" "$ORCA_SAID"
    [ -z "${ORCA_LOG:-}" ] || cp "$WORK/orca.log" "$ORCA_LOG"
    a11y press Zumbel Exit
    expect_clean_exit Exit
}

"case_$CASE"
