#!/usr/bin/env bash
# End-to-end: the real program in a run folder of its own, on an Xvfb
# server of its own at 1920x1080, driven with xdotool; with a window
# manager as the third argument under that window manager, as on a
# desktop. A case is a function below or a sequence of SEQUENCES.
# Usage: e2e.sh <program folder> <case> [openbox|xfwm4|mutter|kwin]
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
    # The game stays out of the task bar where the window manager tells its
    # switcher from its task bar (KWin); where the two are one, the game is
    # in both, so that Alt+Tab can leave it and come back. A bare X server
    # has neither.
    case "$(xprop -root _NET_SUPPORTED 2>/dev/null)" in
    *_KDE_NET_WM_STATE_SKIP_SWITCHER*)
        case "$state" in *_NET_WM_STATE_SKIP_TASKBAR*) ;; *) fail "game window in the task bar: $state" ;; esac ;;
    *_NET_WM_STATE*)
        case "$state" in *_NET_WM_STATE_SKIP_TASKBAR*) fail "game window out of the switcher: $state" ;; esac ;;
    esac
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

# ---------------------------------------------------------------------------
# What a window manager does around a running game, as sequences of steps
# (each a function step_<name> below): the player leaves the game in some
# way and comes back, and the last step checks what the game does then.
# Each starts a game in which the cheat shows four full bowls (which a new
# game would hide), most at once, some after another program came up.
SEQUENCES='
alt_tab            cheat_game other_program alt_tab_back          same_game
full_screen_closes cheat_game full_screen_other close_other       same_game
wm_replaced        cheat_game replace_wm                          same_game
click_after_resize cheat_game resize click_game                   new_game
start_after_box    cheat_game give_up click_start_game            new_game
menu_box_esc       cheat_game alt_q_box f10_m_box                 esc_quits
wheel_over_game    cheat_game resize wheel_game click_game        new_game
alt_tab_out_back   other_program cheat_game alt_tab_out alt_tab_once_back same_game
minimise_alt_tab   cheat_game minimise alt_tab_restore restored minimise alt_tab_restore restored same_game
minimise_wmctrl    cheat_game minimise alt_alone wmctrl_restore restored minimise wmctrl_restore restored same_game
minimise_activate  cheat_game minimise alt_alone activate_restore restored minimise activate_restore restored same_game
box_bounce         cheat_game watch_active twenty_q_boxes only_game_and_box_active same_game
'

# A game with four full bowls.
step_cheat_game() {
    lay_out "$BUILD_RUN"
    start
    save_cheat_on
    SPLASH=$(wait_window splash)
    press splash start_game
    GAME=$(wait_window game)
    sleep 1.5
    xdotool key c
    sleep 0.5
    bowls_shown || fail "the cheat showed no bowls: the keyboard is with '$(active_name)'"
}

# Another program's window (OTHER_ID) comes up and takes the keyboard.
OTHER=
OTHER_ID=
other_window() {
    xmessage -default okay "$@" "another program" >/dev/null 2>&1 &
    OTHER=$!
    OTHER_ID=$(wait_window '^xmessage$')
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$OTHER_ID" ] || xdotool windowactivate "$OTHER_ID" 2>/dev/null || true
    wait_active "$OTHER_ID"
}
step_other_program() { other_window; }
step_full_screen_other() { other_window -geometry 1920x1080+0+0; }
step_close_other() { # its button, from the keyboard
    xdotool key Return
    wait "$OTHER" 2>/dev/null || true
    sleep 1
}
# Alt+Tab until it leaves the other program: a window manager just started
# may not take its keys yet (KWin's come a few seconds after it).
step_alt_tab_back() {
    local other
    other=$(xdotool getactivewindow)
    for _ in $(seq 1 10); do
        xdotool key alt+Tab
        sleep 1
        [ "$(xdotool getactivewindow)" != "$other" ] && return 0
    done
    fail "Alt+Tab did not leave the other program"
}
step_replace_wm() { replace_wm "$WM"; }

# Alt+Tab, pressed once more only while the window manager's active
# window does not change at all: a window manager just started may not
# take its keys yet.
alt_tab_taken() {
    local spy
    for _ in $(seq 1 5); do
        xprop -root -spy _NET_ACTIVE_WINDOW >"$WORK/switch.log" 2>/dev/null &
        spy=$!
        sleep 0.3
        xdotool key alt+Tab
        sleep 1.5
        kill "$spy" 2>/dev/null || true
        wait "$spy" 2>/dev/null || true
        [ "$(grep -c 'window id' "$WORK/switch.log")" -gt 1 ] && return 0 # more than the value it started with
    done
    fail "Alt+Tab changed no active window"
}

# One Alt+Tab from the game reaches the other program, and one Alt+Tab
# from there comes back to the game; each keeps the keyboard.
step_alt_tab_out() {
    has_keyboard "$GAME" || fail "the game does not have the keyboard: '$(active_name)'"
    alt_tab_taken
    wait_keyboard "$OTHER_ID" "one Alt+Tab from the game"
}
step_alt_tab_once_back() {
    alt_tab_taken
    wait_keyboard "$GAME" "one Alt+Tab from the other program"
}

# The window manager minimises the game, and brings it back by Alt+Tab, by
# wmctrl or by xdotool; the game is then on top with the keyboard.
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
step_minimise() {
    xdotool windowminimize "$GAME"
    for _ in $(seq 1 50); do iconic "$GAME" && break; sleep 0.1; done
    iconic "$GAME" || fail "the game was not minimised"
    sleep 1
}
# Alt+Tab once more only while the game stays minimised: a window manager
# just started may not take its keys yet.
step_alt_tab_restore() {
    for _ in $(seq 1 5); do
        xdotool key alt+Tab
        for _ in $(seq 1 20); do
            iconic "$GAME" || return 0
            sleep 0.1
        done
    done
    fail "Alt+Tab did not bring the game back (active: '$(active_name)')"
}
# Alt pressed alone while the game is hidden, which chooses no window.
step_alt_alone() {
    xdotool key alt
    sleep 0.5
}
step_wmctrl_restore() { wmctrl -F -a "$(window_title game | tr -d '^$')"; }
step_activate_restore() { xdotool windowactivate "$GAME" 2>/dev/null || true; }
# Once back (coming back may set up a new game), the game takes C and a
# click on its field starts no second new game.
step_restored() {
    wait_keyboard "$GAME" "the game came back"
    above "$GAME" "$SPLASH" || fail "the splash menu is over the game"
    sleep 1.5 # the setup's wait, if coming back started a new game
    xdotool key c
    sleep 0.5
    bowls_shown || fail "C did not reach the game (active: '$(active_name)')"
    xdotool mousemove 1000 400 click 1
    sleep 1.5
    bowls_shown || fail "a click on the game came back started a second new game"
}

# The sizing tool from the game's menu, by keyboard.
step_resize() {
    xdotool key F10 Down Down Return
    wait_window sizing >/dev/null
}
# A click on the field beside the tool, at once or CLICK_DELAY seconds
# later.
step_click_game() {
    sleep "${CLICK_DELAY:-0}"
    xdotool mousemove 1600 300 click 1
    sleep 1.5
}

# Wheel turns up, down, left and right over the field beside the tool
# choose nothing: the tool keeps the keyboard and the game stays as it was.
step_wheel_game() {
    local sizing button
    sizing=$(wait_window sizing)
    wait_keyboard "$sizing" "the sizing tool opened"
    xdotool mousemove 1600 300
    for button in 4 5 6 7; do
        xdotool click "$button"
        sleep 0.5
        has_keyboard "$sizing" || fail "wheel button $button gave the keyboard to '$(active_name)'"
    done
    sleep 1
    has_keyboard "$sizing" || fail "after the wheel the keyboard is with '$(active_name)'"
    bowls_shown || fail "a wheel turn started a new game"
}

# Twenty Q boxes, each closed by the keyboard once the game has it back;
# BOXES are their ids.
BOXES=
step_twenty_q_boxes() {
    local round box
    for round in $(seq 1 20); do
        wait_keyboard "$GAME" "Q box $((round - 1)) closed" 0
        xdotool key q
        wait_windows box 2 # the splash menu and the Q box
        box=$(xdotool search --onlyvisible --name "$(window_title box)" | grep -v -x "$SPLASH" | head -n 1)
        BOXES="$BOXES $box"
        sleep 0.3
        xdotool key Return
        until_one_shown box
        sleep 0.5
    done
}

# Every window the window manager makes active from here on, watched in
# the background on the root window; then checked: none but the game and
# its boxes (or no window at all).
SPY=
step_watch_active() {
    xprop -root -spy _NET_ACTIVE_WINDOW >"$WORK/active.log" 2>/dev/null &
    SPY=$!
    sleep 0.5
}
step_only_game_and_box_active() {
    kill "$SPY" 2>/dev/null || true
    wait "$SPY" 2>/dev/null || true
    local allowed value others=
    allowed=" $(printf '0x%x ' "$GAME" $BOXES)0x0 "
    while read -r value; do
        case "$allowed" in *" $value "*) ;; *) others="$others $value" ;; esac
    done < <(awk '/window id/ {print $NF}' "$WORK/active.log")
    [ -z "$others" ] || fail "windows other than the game and its boxes were active:$others" \
        "(the splash menu is $(printf '0x%x' "$SPLASH"))"
}

# L ends the game; its box closed by the keyboard leaves the splash menu,
# whose Start Game! is clicked at once.
step_give_up() {
    xdotool key l
    wait_windows splash 2 # the splash menu and "You lost!"
    sleep 0.3
    xdotool key Return
    until_one_shown splash
}
step_click_start_game() {
    press splash start_game
    GAME=$(wait_window game)
    sleep 1.5
}

# Menu mode by Alt or F10, and a box opened by the game's keys there,
# closed by Return.
menu_box() {
    xdotool key "$1"
    sleep 0.3
    xdotool key "$2"
    wait_windows splash 2 # the splash menu and the box
    sleep 0.3
    xdotool key Return
    sleep 0.5
}
step_alt_q_box() { menu_box alt q; }
step_f10_m_box() { menu_box F10 m; }

# Whether a window lies above another (both ids) in the window manager's
# stacking order.
above() {
    local upper lower i=0 at_upper=-1 at_lower=-1 window
    upper=$(printf '0x%x' "$1")
    lower=$(printf '0x%x' "$2")
    for window in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g'); do
        [ "$window" = "$upper" ] && at_upper=$i
        [ "$window" = "$lower" ] && at_lower=$i
        i=$((i + 1))
    done
    [ "$at_upper" -gt "$at_lower" ]
}

# The same game goes on with its keys, on top: its bowls are still there,
# Q shows its tick counts, and Esc quits.
step_same_game() {
    bowls_shown || fail "a new game started, or the game is hidden (active: '$(active_name)')"
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$GAME" ] || fail "the keyboard is with '$(active_name)'"
    above "$GAME" "$SPLASH" || fail "the splash menu is over the game"
    xdotool key q
    wait_windows splash 2 # the splash menu and the Q box
    sleep 0.3
    shot "${WM:-bare}_${CASE}_q_box"
    xdotool key Return
    sleep 0.5
    bowls_shown || fail "closing the Q box started a new game"
    step_esc_quits
}
# A new game runs with its keys: no bowls yet, the cheat shows them, and
# Esc quits.
step_new_game() {
    bowls_shown && fail "no new game started (active: '$(active_name)')"
    xdotool key c
    sleep 0.5
    bowls_shown || fail "the keyboard is with '$(active_name)'"
    step_esc_quits
}
step_esc_quits() {
    xdotool key Escape
    expect_clean_exit "Esc (the keyboard was with '$(active_name)')"
}

# The steps of a sequence of SEQUENCES; nothing when there is none of that
# name.
sequence_steps() {
    local name steps
    while read -r name steps; do
        [ "$name" = "$1" ] && { echo "$steps"; return 0; }
    done <<<"$SEQUENCES"
    return 0
}

STEPS=$(sequence_steps "$CASE")
if [ -n "$STEPS" ]; then
    for step in $STEPS; do "step_$step"; done
else
    "case_$CASE"
fi
[ -z "$OTHER" ] || kill "$OTHER" 2>/dev/null || true
no_sanitizer_report
echo "PASS: $CASE${WM:+ under $WM}"
