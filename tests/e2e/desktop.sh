# Sourced, not run: what the scripts that drive the real program on an Xvfb
# server of their own have in common. A scratch folder WORK, removed on
# exit together with the program (PID), a window manager (WMPID) and the
# X server (XVFB) when they were started; the program's output goes to
# $WORK/out.log.
WORK=$(mktemp -d)
PID=
WMPID=
XVFB=
cleanup() {
    [ -z "$PID" ] || kill "$PID" 2>/dev/null || true
    [ -z "$WMPID" ] || kill "$WMPID" 2>/dev/null || true
    [ -z "$XVFB" ] || kill "$XVFB" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

# Stops with a message and what the program printed, if anything.
fail() {
    echo "FAIL: $*" >&2
    [ ! -s "$WORK/out.log" ] || { echo "--- program output:" >&2; cat "$WORK/out.log" >&2; }
    exit 1
}

# ---------------------------------------------------------------------------
# The program's windows: the name the scripts give a window, the design
# height of its client area below its menu bar for a window that has one
# ("-" for none: its controls then lie lower by the bar's height), and the
# title it is found by. The splash menu and the program's message boxes
# share a title.
WINDOWS='
loader    -   ^Loading$
splash    -   ^Zumbel$
box       -   ^Zumbel$
options   -   ^Options$
sizing    282 ^Resize Your Fruit!$
about     -   ^About Zumbel$
tutorial1 -   ^Tutorial$
tutorial2 -   ^Object of the game$
tutorial3 -   ^Catching$
tutorial4 -   ^The End!$
game      -   ^Zumbel!$
'

# The controls the scripts press: window, control, and its centre in design
# pixels inside the window's client area (below the menu bar, if any). Each
# is the control's centre worked out from its twips in the window's design,
# 15 twips a pixel: (left + width / 2) / 15, (top + height / 2) / 15, the
# half pixel dropped. The twips stand in the comment (left,top widthxheight).
BUTTONS='
splash    start_game  192 200 # cmdStartGame 2280,2640 1215x735 (frmSplash)
splash    tutorial    140 244 # cmdTutorial 1440,3480 1335x375
splash    options      44 244 # cmdOptions 0,3480 1335x375
splash    about       244 244 # cmdAbout 3000,3480 1335x375
splash    exit        340 244 # cmdExit 4440,3480 1335x375
options   lives       216  44 # txtLives 3000,480 495x375 (frmOptions): the lives box
options   cheat        72  96 # cmdCheat 480,1200 1215x495: "Activate Cheat!"
options   resize       72 168 # cmdResize 360,2160 1455x735: "Resize the Objects!"
options   save        264 188 # cmdSplash 3480,2640 975x375: "Save"
sizing    save        180 220 # cmdSave 2040,3000 1335x615 (frmSizing)
sizing    width_right 258 180 # hsbWidth 960,2520 3015x375: its right arrow, not its centre
tutorial1 next        332 212 # cmdNext 4200,2880 1575x615 (frmTutorialWelcome)
tutorial2 next        348 220 # cmdNext 4560,3120 1335x375 (frmTutorialObject)
tutorial3 next        352 220 # cmdNext 4680,3120 1215x375 (frmTutorialCatch)
tutorial4 start_game  356 216 # cmdBeginGame 4800,3000 1095x495
'
# The width bar's right arrow is as wide as the style draws it, 14 pixels
# at the bar's right end, 265 = (960 + 3015) / 15: its centre lies 7
# pixels inside that end. The bar's middle is 180 = (2520 + 375 / 2) / 15.

# A window's line in WINDOWS: MENU TITLE, nothing for an unknown name.
window_line() {
    local name menu title
    while read -r name menu title; do
        [ "$name" = "$1" ] && { echo "$menu $title"; return 0; }
    done <<<"$WINDOWS"
}

# The title a window is found by: the name's in WINDOWS, or else the
# argument itself, taken as a pattern of titles.
window_title() {
    local menu title
    read -r menu title < <(window_line "$1") || true # none: a pattern
    echo "${title:-$1}"
}

# ---------------------------------------------------------------------------
# An X server of its own at a screen size (WIDTHxHEIGHT), named by DISPLAY.
# With "kept" as the second argument it keeps what xrandr told it (monitors)
# and lets programs connect while no client is left (no reset).
start_xvfb() {
    local keep=()
    [ "${2:-}" != kept ] || keep=(-noreset)
    rm -f "$WORK/display"
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp "${keep[@]}" 3>"$WORK/display" 2>/dev/null &
    XVFB=$!
    for _ in $(seq 1 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
    [ -s "$WORK/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$WORK/display")"
}

# Ends the X server of start_xvfb.
stop_xvfb() {
    [ -z "$XVFB" ] || { kill "$XVFB" 2>/dev/null || true; wait "$XVFB" 2>/dev/null || true; }
    XVFB=
}

# A window manager that needs a session bus, started in one of its own
# (which ends with it); WMPID is then the window manager.
in_session() {
    rm -f "$WORK/wm.pid"
    # Without the accessibility bridge, which would start a bus that
    # outlives the session.
    NO_AT_BRIDGE=1 dbus-run-session -- sh -c 'echo $$ >"$0"; exec "$@"' "$WORK/wm.pid" "$@" >>"$WORK/wm.log" 2>&1 &
    for _ in $(seq 1 50); do [ -s "$WORK/wm.pid" ] && break; sleep 0.1; done
    WMPID=$(cat "$WORK/wm.pid" 2>/dev/null || true)
}

# The window manager's check window: a window manager is running.
wm_check() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}'; }

# A window manager on that server: "openbox", "xfwm4", "mutter" or "kwin"
# (the X11 ones, each in a session bus of its own); WMPID is then the
# window manager. Nothing for an empty name.
launch_wm() {
    case "$1" in
    openbox)
        openbox --sm-disable --replace >>"$WORK/wm.log" 2>&1 &
        WMPID=$!
        ;;
    xfwm4) in_session xfwm4 --replace --compositor=off ;;
    mutter) in_session mutter --x11 --replace ;;
    kwin) KWIN_COMPOSE=N in_session kwin_x11 --replace ;; # no compositing: the server draws without a GPU
    *) fail "unknown window manager '$1'" ;;
    esac
}
# A window manager that ends before it is up (seldom, on a busy machine) is
# started again, twice at most.
start_wm() {
    [ -n "$1" ] || return 0
    local try
    for try in 1 2 3; do
        launch_wm "$1"
        for _ in $(seq 1 300); do
            [ -n "$(wm_check)" ] && return 0
            ended "$WMPID" && break
            sleep 0.1
        done
        ended "$WMPID" || break
        echo "$1 ended before it was up (try $try)" >&2
    done
    echo "--- window manager output:" >&2
    tail -20 "$WORK/wm.log" >&2
    fail "$1 did not start"
}

# Whether a process has ended (a child of this shell may be left unreaped).
ended() {
    local stat
    stat=$(ps -p "$1" -o stat= 2>/dev/null || true)
    [ -z "$stat" ] || [ "${stat#Z}" != "$stat" ]
}

# The window manager replaced by a new one of its kind (a window manager's
# name), which has a moment to take the windows over once the old one has
# ended. (Neither the check window nor the frames tell when: an old mutter
# deletes the check window as it leaves, after the new one made it, and
# mutter frames no window without a border.)
replace_wm() {
    local old=$WMPID
    launch_wm "$1"
    for _ in $(seq 1 300); do ended "$old" && break; sleep 0.1; done
    ended "$old" || fail "the old $1 is still running"
    sleep 3
    ! ended "$WMPID" || fail "the new $1 ended"
}

# ---------------------------------------------------------------------------
# Waits for a window (a name in WINDOWS or a pattern of titles), prints its
# id. With WINDOW_PID set, only a window of that process counts (and so
# for press).
wait_window() {
    local title id
    title=$(window_title "$1")
    for _ in $(seq 1 300); do
        id=$(xdotool search --onlyvisible ${WINDOW_PID:+--all --pid "$WINDOW_PID"} --name "$title" 2>/dev/null |
            head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "no window named '$title'"
}

# Waits until a number of windows (a name in WINDOWS or a pattern of
# titles) are shown.
wait_windows() {
    local title count=$2
    title=$(window_title "$1")
    for _ in $(seq 1 300); do
        [ "$(xdotool search --onlyvisible --name "$title" 2>/dev/null | wc -l)" -ge "$count" ] && return 0
        sleep 0.1
    done
    fail "fewer than $count windows named '$title'"
}

# Waits until no such window is shown.
wait_closed() {
    local title
    title=$(window_title "$1")
    for _ in $(seq 1 50); do
        xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "a window named '$title' is still shown"
}

# Waits a while, without failing, until one such window is left shown
# (the splash menu, when its title is shared with a box that closes).
until_one_shown() {
    local title
    title=$(window_title "$1")
    for _ in $(seq 1 100); do
        [ "$(xdotool search --onlyvisible --name "$title" 2>/dev/null | wc -l)" = 1 ] && return 0
        sleep 0.05
    done
}

# Whether such a window is shown now, without waiting.
shown() { xdotool search --onlyvisible --name "$(window_title "$1")" >/dev/null 2>&1; }

# The window manager's active window: waiting for one (by its id), and its
# name.
wait_active() {
    for _ in $(seq 1 50); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "window $1 did not become active"
}
active_name() { xdotool getactivewindow getwindowname 2>/dev/null || echo none; }

# Whether a window (by its id) is the active window and has the keyboard's
# focus; waiting up to five seconds for that, and then for it to stay so
# a while (a second unless given: 0 does not wait).
has_keyboard() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}
wait_keyboard() { # window id, what came before (for the message), seconds to stay
    for _ in $(seq 1 50); do
        has_keyboard "$1" && break
        sleep 0.1
    done
    sleep "${3:-1}"
    has_keyboard "$1" || fail "after $2 the keyboard is with '$(active_name)'"
}

# A window's client area on the screen: X Y WIDTH HEIGHT (xdotool counts a
# window manager's frame twice).
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}

# A window with its window manager's frame on the screen: X Y WIDTH HEIGHT.
outer_geometry() {
    local x y w h l r t b
    read -r x y w h < <(geometry "$1")
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | awk -F' = ' 'NF == 2 {gsub(/,/, "", $2); print $2}') || true # none: no frame
    echo $((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))
}

# ---------------------------------------------------------------------------
# Clicks at an offset inside a window's client area, given in design
# pixels: CLICK_SCALE (1 unless set; 1.5 as well as 2) is the screen's
# scale. An optional fourth argument adds screen pixels downwards.
click_in() {
    local id=$1 x=$2 y=$3 below=${4:-0} scale=${CLICK_SCALE:-1} X Y W H
    read -r X Y W H < <(geometry "$id")
    xdotool mousemove "$(awk -v o="$X" -v d="$x" -v s="$scale" 'BEGIN {print int(o + d * s)}')" \
        "$(awk -v o="$((Y + below))" -v d="$y" -v s="$scale" 'BEGIN {print int(o + d * s)}')" click 1
}

# Presses a control of a window, both named as in BUTTONS, once the window
# is shown.
press() {
    local window=$1 button=$2 name control x y menu title id X Y W H below=0
    while read -r name control x y _; do
        [ "$name $control" = "$window $button" ] && break
    done <<<"$BUTTONS"
    [ "$name $control" = "$window $button" ] || fail "no button '$button' of window '$window'"
    read -r menu title < <(window_line "$window") || true
    [ -n "$title" ] || fail "no window '$window' in WINDOWS"
    id=$(wait_window "$window")
    if [ "$menu" != - ]; then # the menu bar's height in screen pixels
        read -r X Y W H < <(geometry "$id")
        below=$(awk -v h="$H" -v d="$menu" -v s="${CLICK_SCALE:-1}" 'BEGIN {print int(h - d * s)}')
    fi
    click_in "$id" "$x" "$y" "$below"
}

# The game window's Options menu and its Resize entry, in screen pixels at
# scale 1 (the game window covers the screen from its top left corner):
# opens the sizing tool from the game.
choose_resize_in_game() {
    xdotool mousemove 25 10 click 1 # the Options menu
    sleep 0.7
    xdotool mousemove 45 57 click 1 # Resize
}

# The cheat activated and saved in the options, from the splash menu.
save_cheat_on() {
    press splash options
    press options cheat
    sleep 0.3
    press options save
    sleep 0.5
}

# ---------------------------------------------------------------------------
# The program and its pictures from a program folder copied into a folder.
copy_program() {
    mkdir -p "$2"
    cp "$1/Zumbel" "$2/"
    cp -r "$1/Images" "$2/"
}

# The shipped sizes (ImageWidths, ImageHeights) of a program folder copied
# into a Files/ folder.
copy_sizes() {
    mkdir -p "$2"
    cp "$1/Files/ImageWidths" "$1/Files/ImageHeights" "$2/"
}

# A run folder of its own (second argument, $WORK/run unless given): the
# program and its pictures from a program folder, and an empty Files/.
lay_out() {
    local run=${2:-$WORK/run}
    copy_program "$1" "$run"
    mkdir -p "$run/Files"
}

# The same with the shipped sizes in Files/.
lay_out_sized() {
    lay_out "$@"
    copy_sizes "$1" "${2:-$WORK/run}/Files"
}

# Starts the program of the run folder.
start() {
    (cd "$WORK/run" && exec ./Zumbel) >"$WORK/out.log" 2>&1 &
    PID=$!
}

# ---------------------------------------------------------------------------
# Whether the program is running.
alive() { kill -0 "$PID" 2>/dev/null; }

# Waits for the program to end; its exit status is then in STATUS. (Not
# in a subshell: only this shell can wait for the program.)
STATUS=
wait_exit() {
    for _ in $(seq 1 200); do
        if ! alive; then
            STATUS=0
            wait "$PID" || STATUS=$?
            PID=
            return 0
        fi
        sleep 0.1
    done
    fail "the program did not end"
}

# The program ended by itself with status 0, after what the argument says.
expect_clean_exit() {
    wait_exit
    [ "$STATUS" = 0 ] || fail "$1 did not end the program cleanly: status $STATUS"
}

# The program is still running.
expect_alive() {
    alive && return 0
    wait_exit
    fail "the program died: status $STATUS"
}
