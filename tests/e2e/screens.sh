#!/usr/bin/env bash
# End-to-end: where the program's windows go on the monitors and scales a
# player has, measured in screen pixels on an Xvfb server of its own.
#   two_monitors: two 1920x1080 monitors side by side, the right one
#     primary. The loader and the splash menu open on it, the game window
#     covers it exactly, and a tutorial page and a message box centre on it
#     (within half a pixel).
#   primary_changes: the same two monitors; during a game the player makes
#     the left one primary. The game's "You lost!" box centres on the
#     monitor the game window is on, and the next game covers the left one.
#     (xfwm4 does not read monitors again that xrandr --setmonitor changes
#     on Xvfb: it keeps putting full-screen windows on the first primary.)
#   tutorial_scaled: a 3840x2160 screen at a Qt scale factor; the first
#     tutorial page centres within 2 pixels, its frame included.
#   own_splash_scaled: at scale 2, the splash menu shows the shipped
#     splash picture's sharp companion; with a splash picture of the
#     player's own of the same size in its place, it shows the player's
#     picture (drawn twice as large).
#   cursor_scaled: the bowl cursor over the game window is 32 pixels times
#     the scale, its hot spot at the centre (read by the cursor_image probe).
# Usage: screens.sh <program folder> two_monitors [openbox|xfwm4]
#        screens.sh <program folder> primary_changes [openbox]
#        screens.sh <program folder> tutorial_scaled <scale> <openbox|xfwm4>
#        screens.sh <program folder> cursor_scaled <scale> <cursor_image probe>
#        screens.sh <program folder> own_splash_scaled
set -euo pipefail
BUILD_RUN=$1
CASE=$2
. "$(dirname "$0")/desktop.sh"

# The window, frame included, is centred on the area X Y WIDTH HEIGHT
# within a number of pixels.
expect_centred() {
    local what=$1 id=$2 ax=$3 ay=$4 aw=$5 ah=$6 within=$7 x y w h
    read -r x y w h < <(outer_geometry "$id")
    awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v ax="$ax" -v ay="$ay" -v aw="$aw" -v ah="$ah" -v d="$within" \
        -v what="$what" 'BEGIN { dx = x + w / 2 - (ax + aw / 2); dy = y + h / 2 - (ay + ah / 2);
                 printf "%s off centre by %.1f, %.1f px\n", what, dx, dy;
                 exit (dx > d || dx < -d || dy > d || dy < -d) }' ||
        fail "$what at $x,$y ${w}x$h is not centred within $within px on ${aw}x$ah+$ax+$ay"
}

# The window, frame included, lies on the right-hand (primary) monitor.
expect_within_primary() {
    local x y w h
    read -r x y w h < <(outer_geometry "$2")
    [ "$x" -ge 1920 ] && [ $((x + w)) -le 3840 ] && [ "$y" -ge 0 ] && [ $((y + h)) -le 1080 ] ||
        fail "$1 at $x,$y ${w}x$h is not on the primary monitor"
    echo "$1 on the primary monitor at $x,$y"
}

# Two 1920x1080 monitors side by side, LEFT and RIGHT, the one named primary.
# The server's one output goes to the primary monitor, which takes the
# place of the monitor it made for the whole screen: window managers that
# know monitors only by their outputs (xfwm4) see that one.
set_monitors() {
    local primary=$1 output left=LEFT right=RIGHT
    output=$(xrandr | awk '/ connected/ {print $1; exit}')
    xrandr --delmonitor LEFT >/dev/null 2>&1 || true
    xrandr --delmonitor RIGHT >/dev/null 2>&1 || true
    if [ "$primary" = LEFT ]; then
        xrandr --setmonitor '*LEFT' 1920/508x1080/286+0+0 "$output" >/dev/null
        xrandr --setmonitor RIGHT 1920/508x1080/286+1920+0 none >/dev/null
    else
        xrandr --setmonitor LEFT 1920/508x1080/286+0+0 none >/dev/null
        xrandr --setmonitor '*RIGHT' 1920/508x1080/286+1920+0 "$output" >/dev/null
    fi
    [ "$(xrandr --listmonitors | grep -c '^ [0-9]')" = 2 ] || fail "not two monitors: $(xrandr --listmonitors)"
    xrandr --listmonitors | grep -q "\*$primary " || fail "$primary is not the primary monitor"
}

# The program's message box other than the splash menu (same title), once
# it is shown.
wait_box() {
    local splash=$1 box=
    for _ in $(seq 1 50); do
        box=$(xdotool search --onlyvisible --name "$(window_title box)" 2>/dev/null | grep -v -x "$splash" | head -n 1 || true)
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "no message box"
    echo "$box"
}

case_two_monitors() {
    local wm=${1:-}
    start_xvfb 3840x1080 kept
    set_monitors RIGHT
    start_wm "$wm"
    lay_out "$BUILD_RUN"
    start
    expect_within_primary loader "$(wait_window loader)"
    splash=$(wait_window splash)
    sleep 0.5
    expect_within_primary splash "$splash"
    press splash tutorial
    page=$(wait_window tutorial1)
    sleep 0.5
    expect_centred "tutorial page 1" "$page" 1920 0 1920 1080 0.5
    press tutorial1 next
    press tutorial2 next
    press tutorial3 next
    page=$(wait_window tutorial4)
    sleep 0.5
    expect_centred "tutorial page 4" "$page" 1920 0 1920 1080 0.5
    press tutorial4 start_game
    game=$(wait_window game)
    sleep 2
    read -r X Y WIDTH HEIGHT < <(geometry "$game")
    [ "$X $Y $WIDTH $HEIGHT" = "1920 0 1920 1080" ] || fail "game window ${WIDTH}x$HEIGHT at $X,$Y"
    echo "game window 1920x1080 at 1920,0"
    xdotool mousemove 300 300 # the pointer on the other monitor
    xdotool key l # give up: "You lost!"
    local box
    box=$(wait_box "$splash")
    sleep 0.5
    expect_centred "message box" "$box" 1920 0 1920 1080 0.5
    xdotool key Return
    sleep 1
    press splash exit
    expect_clean_exit Exit
}

case_primary_changes() {
    local wm=${1:-} splash game box X Y WIDTH HEIGHT
    start_xvfb 3840x1080 kept
    set_monitors RIGHT
    start_wm "$wm"
    lay_out "$BUILD_RUN"
    start
    splash=$(wait_window splash)
    sleep 0.5
    press splash start_game
    game=$(wait_window game)
    sleep 2
    read -r X Y WIDTH HEIGHT < <(geometry "$game")
    echo "game window ${WIDTH}x$HEIGHT at $X,$Y"
    [ "$X $Y $WIDTH $HEIGHT" = "1920 0 1920 1080" ] || fail "the first game does not cover the primary monitor"
    set_monitors LEFT
    sleep 1
    # The game stays where it is, or where the window manager put it.
    read -r X Y WIDTH HEIGHT < <(geometry "$game")
    echo "game window ${WIDTH}x$HEIGHT at $X,$Y after the primary monitor changed"
    xdotool key l # give up: "You lost!"
    box=$(wait_box "$splash")
    sleep 0.5
    expect_centred "the game's message box" "$box" "$X" "$Y" "$WIDTH" "$HEIGHT" 0.5
    xdotool key Return
    wait_closed game
    sleep 0.5
    press splash start_game
    game=$(wait_window game)
    sleep 2
    read -r X Y WIDTH HEIGHT < <(geometry "$game")
    echo "next game window ${WIDTH}x$HEIGHT at $X,$Y"
    [ "$X $Y $WIDTH $HEIGHT" = "0 0 1920 1080" ] || fail "the next game does not cover the new primary monitor"
    xdotool key Escape
    expect_clean_exit Esc
}

# The program on a 3840x2160 screen at a Qt scale factor, under a window
# manager if one is named, once its splash menu has settled.
start_scaled() {
    local scale=$1 wm=${2:-}
    start_xvfb 3840x2160
    start_wm "$wm"
    lay_out "$BUILD_RUN"
    export QT_SCALE_FACTOR=$scale
    CLICK_SCALE=$scale
    start
    wait_window splash >/dev/null
    sleep 0.5
}

case_tutorial_scaled() {
    local scale=$1 wm=$2
    start_scaled "$scale" "$wm"
    press splash tutorial
    page=$(wait_window tutorial1)
    sleep 0.5
    expect_centred "tutorial page at scale $scale" "$page" 0 0 3840 2160 2
    kill "$PID"
    PID=
}

case_cursor_scaled() {
    local scale=$1 probe=$2 side
    side=$(awk -v s="$scale" 'BEGIN {print int(32 * s + 0.5)}')
    start_scaled "$scale"
    press splash start_game
    wait_window game >/dev/null
    sleep 1.5
    xdotool mousemove 1900 1100
    sleep 0.3
    xdotool mousemove 1920 1080 # over the field, not its menu bar
    sleep 0.3
    local pointer
    pointer=$("$probe") || fail "no pointer image"
    echo "pointer at scale $scale: $pointer"
    [ "$pointer" = "${side}x$side $((side / 2)),$((side / 2))" ] ||
        fail "the pointer is $pointer, expected ${side}x$side with its hot spot at the centre"
    kill "$PID"
    PID=
}

# How far the splash menu's picture area (above its buttons), as the screen
# shows it at scale 2, is from a picture file drawn at 794 pixels wide:
# the normalised root mean square error, 0 for the same pixels.
splash_distance() {
    local splash=$1 file=$2 X Y W H
    read -r X Y W H < <(geometry "$splash")
    import -window root "$WORK/root.png"
    convert "$WORK/root.png" -crop 794x330+"$X"+"$Y" +repage "$WORK/shown.png"
    convert "$file" -resize 794x -crop 794x330+0+0 +repage "$WORK/expected.png"
    compare -metric RMSE "$WORK/shown.png" "$WORK/expected.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true
}

case_own_splash_scaled() {
    local splash shipped own
    start_scaled 2
    splash=$(wait_window splash)
    sleep 1
    shipped=$(splash_distance "$splash" "$WORK/run/Images/Splash@2x.jpg")
    kill "$PID"
    wait "$PID" 2>/dev/null || true
    PID=
    echo "shipped pictures: the splash menu is $shipped from Splash@2x.jpg"
    awk -v d="$shipped" 'BEGIN { exit !(d < 0.02) }' || fail "the shipped splash is not its sharp companion: $shipped"
    # The player's own picture, as large as the shipped one.
    convert -size 397x268 gradient:'#204080-#f0c040' -quality 92 "$WORK/own.jpg"
    cp "$WORK/own.jpg" "$WORK/run/Images/Splash.jpg"
    start
    splash=$(wait_window splash)
    sleep 1
    own=$(splash_distance "$splash" "$WORK/own.jpg")
    echo "the player's Splash.jpg: the splash menu is $own from it, drawn twice as large"
    awk -v d="$own" 'BEGIN { exit !(d < 0.02) }' || fail "the player's own splash picture is not shown: $own"
    kill "$PID"
    PID=
}

"case_$CASE" "${@:3}"
echo "PASS: $CASE ${*:3}"
