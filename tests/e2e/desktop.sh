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

# An X server of its own at a screen size (WIDTHxHEIGHT), named by DISPLAY.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$WORK/display" 2>/dev/null &
    XVFB=$!
    for _ in $(seq 1 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
    [ -s "$WORK/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$WORK/display")"
}

# A window manager on that server: "openbox", or "xfwm4" (with a session
# bus of its own, which ends with it); WMPID is then the window manager.
# Nothing for an empty name.
start_wm() {
    case "$1" in
    "") return 0 ;;
    openbox)
        openbox --sm-disable >"$WORK/wm.log" 2>&1 &
        WMPID=$!
        ;;
    xfwm4)
        # Without the accessibility bridge, which would start a bus that
        # outlives the session.
        NO_AT_BRIDGE=1 dbus-run-session -- sh -c 'echo $$ >"$0"; exec xfwm4 --replace --compositor=off' \
            "$WORK/wm.pid" >"$WORK/wm.log" 2>&1 &
        for _ in $(seq 1 50); do [ -s "$WORK/wm.pid" ] && break; sleep 0.1; done
        WMPID=$(cat "$WORK/wm.pid" 2>/dev/null || true)
        ;;
    *) fail "unknown window manager '$1'" ;;
    esac
    for _ in $(seq 1 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "$1 did not start"
}

# Waits for a window whose name matches, prints its id.
wait_window() {
    local name=$1 id
    for _ in $(seq 1 300); do
        id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "no window named '$name'"
}

# A window's client area on the screen: X Y WIDTH HEIGHT (xdotool counts a
# window manager's frame twice).
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}

# Clicks at a pixel offset inside a window's client area, given in design
# pixels: CLICK_SCALE (1 unless set) is the screen's scale.
click_in() {
    local id=$1 x=$2 y=$3 scale=${CLICK_SCALE:-1} X Y W H
    read -r X Y W H < <(geometry "$id")
    xdotool mousemove $((X + x * scale)) $((Y + y * scale)) click 1
}

# A run folder of its own, $WORK/run: the program and its pictures from a
# program folder, and an empty Files/.
lay_out() {
    mkdir -p "$WORK/run/Files"
    cp "$1/Zumbel" "$WORK/run/"
    cp -r "$1/Images" "$WORK/run/"
}

# Starts the program of the run folder.
start() {
    (cd "$WORK/run" && exec ./Zumbel) >"$WORK/out.log" 2>&1 &
    PID=$!
}

# As start_xvfb, for a server that keeps what xrandr told it (monitors)
# when its last client leaves.
start_xvfb_kept() {
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$WORK/display" 2>/dev/null &
    XVFB=$!
    for _ in $(seq 1 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
    [ -s "$WORK/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$WORK/display")"
}

# A window manager (openbox or xfwm4, which wants a session bus of its
# own), once it has taken over the screen. WMPID is the window manager
# itself: when it ends, the session bus that runs it ends too.
start_window_manager() {
    case "$1" in
    openbox)
        openbox --sm-disable >"$WORK/wm.log" 2>&1 &
        WMPID=$!
        ;;
    xfwm4)
        NO_AT_BRIDGE=1 dbus-run-session -- xfwm4 --replace >"$WORK/wm.log" 2>&1 &
        local session=$!
        for _ in $(seq 1 100); do
            WMPID=$(pgrep -P "$session" -x xfwm4 || true)
            [ -n "$WMPID" ] && break
            sleep 0.05
        done
        [ -n "$WMPID" ] || fail "xfwm4 did not start"
        ;;
    *) fail "no window manager named '$1'" ;;
    esac
    for _ in $(seq 1 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "$1 did not start"
}

# A window with its window manager's frame on the screen: X Y WIDTH HEIGHT.
outer_geometry() {
    local x y w h l r t b
    read -r x y w h < <(geometry "$1")
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | awk -F' = ' 'NF == 2 {gsub(/,/, "", $2); print $2}') || true # none: no frame
    echo $((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))
}
