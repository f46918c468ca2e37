#!/usr/bin/env bash
# End-to-end: the real program in a run folder of its own, on an Xvfb
# server of its own at 1920x1080, driven with xdotool; with "openbox" or
# "xfwm4" as the third argument under that window manager, as on a
# desktop.
# Usage: e2e.sh <program folder> <case> [openbox|xfwm4]
set -euo pipefail
BUILD_RUN=$1
CASE=$2
WM=${3:-}
. "$(dirname "$0")/desktop.sh"
SHOTS=${E2E_SHOTS:-$WORK}

start_xvfb 1920x1080

start_wm "$WM"

# No report of the sanitizers, when the program was built with them.
no_sanitizer_report() {
    ! grep -E -q 'Sanitizer|runtime error:' "$WORK/out.log" || fail "sanitizer report"
}

shot() { import -window root "$SHOTS/$1.png"; }

bytes() { od -An -c "$1" | tr -s ' '; }

expect_file() { # file, printf format of the expected bytes
    local expected
    expected=$(printf "$2" | od -An -c | tr -s ' ')
    [ "$(bytes "$1")" = "$expected" ] || fail "$1 holds [$(bytes "$1")], expected [$expected]"
}

case_first_start() {
    lay_out "$BUILD_RUN"
    start
    wait_window loader >/dev/null
    shot loader
    wait_window splash >/dev/null
    shot splash
    expect_file "$WORK/run/Files/Lives" '3\r\n'
    expect_file "$WORK/run/Files/LowScore" '999\r\n'
    press splash start_game
    game=$(wait_window game)
    read -r X Y WIDTH HEIGHT < <(geometry "$game")
    screen=$(xdpyinfo | awk '/dimensions:/ {print $2}')
    [ "${WIDTH}x${HEIGHT}" = "$screen" ] || fail "game window ${WIDTH}x${HEIGHT}, screen $screen"
    [ "$X,$Y" = "0,0" ] || fail "game window at $X,$Y"
    sleep 3
    shot game
    xdotool key Escape
    expect_clean_exit Esc
    expect_file "$WORK/run/Files/Lives" '3\r\n'
}

case_bad_lives() {
    lay_out "$BUILD_RUN"
    printf '3\r\n\r\n' >"$WORK/run/Files/Lives"
    start
    box=$(wait_window box)
    shot error
    shown game && fail "the game window came up"
    xdotool key Return
    wait_exit
    [ "$STATUS" != 0 ] || fail "ended with status 0"
    grep -q "Type mismatch" "$WORK/out.log" || fail "no type-mismatch error: $(cat "$WORK/out.log")"
    grep -q "Lives, line 2" "$WORK/out.log" || fail "the error does not name the file and line"
    : "$box"
}

case_options_save() {
    lay_out "$BUILD_RUN"
    start
    press splash options
    press options lives
    xdotool key ctrl+a
    xdotool type 5
    sleep 0.3
    shot options
    press options save
    sleep 0.5
    expect_file "$WORK/run/Files/Lives" '5\r\n'
    shown options && fail "the options window is still open"
    press splash exit
    expect_clean_exit Exit
}

case_sizing_save() {
    lay_out_sized "$BUILD_RUN"
    start
    press splash options
    press options resize
    press sizing width_right # Apple 501 wide
    sleep 0.3
    press sizing save
    sleep 0.5
    shot sizing
    { printf '"Line1\r\n501\r\n'; sed '1,2d' "$BUILD_RUN/Files/ImageWidths"; } >"$WORK/widths" # the other kinds' as shipped
    cmp -s "$WORK/run/Files/ImageWidths" "$WORK/widths" || fail "ImageWidths holds [$(bytes "$WORK/run/Files/ImageWidths")]"
    cmp -s "$WORK/run/Files/ImageHeights" "$BUILD_RUN/Files/ImageHeights" || fail "ImageHeights changed its bytes"
    xdotool key Escape
}

case_resize_back_give_up() { # under a window manager
    lay_out "$BUILD_RUN"
    start
    press splash start_game
    game=$(wait_window game)
    sleep 2
    choose_resize_in_game
    wait_window sizing >/dev/null
    sleep 1
    # Back on the game window: a new game, given up at once, so that its
    # message box opens inside the setup's one-second wait.
    xdotool mousemove 1600 300 click 1 # beside the tool, which xfwm4 centres
    sleep 0.2
    xdotool key l
    wait_windows splash 2 # the splash menu and "You lost!"
    xdotool key Return
    sleep 2
    expect_alive
    shot back_give_up
    shown game && fail "the game window is still open"
    press splash exit
    expect_clean_exit Exit
}

case_loader_close() { # under a window manager
    lay_out "$BUILD_RUN"
    start
    wait_window loader >/dev/null
    sleep 0.3
    xdotool key alt+F4 # the window manager asks the loader to close
    wait_window splash >/dev/null
    expect_alive
    sleep 0.5
    shown loader && fail "the loader is still open"
    press splash exit
    expect_clean_exit Exit
}

case_game_close() { # under a window manager
    lay_out "$BUILD_RUN"
    start
    press splash start_game
    wait_window game >/dev/null
    sleep 2
    xdotool key alt+F4 # the window manager asks the game window to close
    sleep 1
    expect_alive
    shown game || fail "the game window closed"
    xdotool key Escape
    expect_clean_exit Esc
}

case_keyboard_start() {
    lay_out "$BUILD_RUN"
    start
    wait_window splash >/dev/null
    sleep 0.5
    xdotool key Return # the splash opens with the focus on Start Game!
    game=$(wait_window game)
    state=$(xprop -id "$game" _NET_WM_STATE)
    case "$state" in *_NET_WM_STATE_FULLSCREEN*) ;; *) fail "game window not full screen: $state" ;; esac
    case "$state" in *_NET_WM_STATE_SKIP_TASKBAR*) ;; *) fail "game window in the task bar: $state" ;; esac
    class=$(xprop -id "$game" WM_CLASS)
    [ "$class" = 'WM_CLASS(STRING) = "zumbel", "Zumbel"' ] || fail "window class: $class"
    sleep 1.5
    xdotool key Escape # the game window takes its keys without a control
    expect_clean_exit Esc
}

# The game after Alt or F10: the first Esc leaves the menu bar's menu mode,
# as a click on the field does, and only the next Esc quits.
case_esc_after_alt() {
    lay_out "$BUILD_RUN"
    start
    wait_window splash >/dev/null
    sleep 0.5
    xdotool key Return # Start Game!
    wait_window game >/dev/null
    sleep 1.5
    for enter in alt F10; do
        xdotool key "$enter"
        sleep 0.3
        xdotool key Escape
        sleep 0.5
        expect_alive
    done
    xdotool key alt
    sleep 0.3
    xdotool mousemove 900 500 click 1
    sleep 0.5
    expect_alive
    xdotool key Escape
    expect_clean_exit "Esc after the menu mode"
}

# The sizing tool from the keyboard: Banana picked from the menu, its width
# bar moved three steps to the right and saved.
case_width_bar_keys() {
    lay_out_sized "$BUILD_RUN"
    local banana
    banana=$(sed -n 4p "$BUILD_RUN/Files/ImageWidths" | tr -d '\r')
    start
    press splash options
    press options resize
    wait_window sizing >/dev/null
    sleep 0.5
    xdotool key alt
    sleep 0.2
    xdotool key Down # the menu open on Apple
    sleep 0.3
    xdotool key Down Down Return # Banana
    sleep 0.3
    xdotool key Tab # from Save to the width bar
    sleep 0.2
    xdotool key Right Right Right
    sleep 0.3
    xdotool key shift+Tab space # Save
    sleep 0.5
    local saved
    saved=$(sed -n 4p "$WORK/run/Files/ImageWidths" | tr -d '\r')
    [ "$saved" = $((banana + 3)) ] || fail "Banana $banana wide, saved $saved after Right x3"
    cmp -s "$WORK/run/Files/ImageHeights" "$BUILD_RUN/Files/ImageHeights" || fail "ImageHeights changed its bytes"
    xdotool key Escape
}

# How much of the bowl row is white: 1 when no bowl is shown.
bowl_row_white() {
    import -window root -crop 1300x200+260+850 -format '%[fx:mean]' info:
}
bowls_shown() { awk -v m="$(bowl_row_white)" 'BEGIN { exit !(m < 0.9) }'; }

case_q_box_after_sizing() { # under a window manager
    lay_out "$BUILD_RUN"
    start
    save_cheat_on
    press splash start_game
    wait_window game >/dev/null
    sleep 1.5
    choose_resize_in_game
    sizing=$(wait_window sizing)
    wait_active "$sizing"
    sleep 0.5
    xdotool key alt+F4 # closed by the window manager: back on the game, a new game
    wait_closed sizing
    sleep 1.5
    xdotool mousemove 1000 400
    xdotool key c # the cheat shows four full bowls, which a new game hides
    sleep 0.5
    bowls_shown || fail "the cheat showed no bowls: the keyboard is with '$(active_name)'"
    local close
    for close in Return alt+F4; do
        xdotool key q
        wait_windows splash 2 # the splash menu and the Q box
        sleep 0.3
        xdotool key "$close"
        sleep 1.5
        shot "q_box_closed_by_$close"
        bowls_shown || fail "closing the Q box with $close started a new game (active: '$(active_name)')"
    done
    xdotool key Escape # the keyboard is back with the game window
    expect_clean_exit "Esc after the Q box"
}

"case_$CASE"
no_sanitizer_report
echo "PASS: $CASE${WM:+ under $WM}"
