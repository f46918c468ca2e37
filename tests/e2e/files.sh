#!/usr/bin/env bash
# End-to-end: the player's files, with the real program on an Xvfb server of
# its own. Usage: files.sh <program folder> <case>
#   backups          a start clears what a killed save left and keeps the
#                    player's own backups beside the data files
#   two_copies       two copies started together on a fresh player's folder
#                    and on an empty Files/ both reach the splash menu
#   non_utf8_folder  a program folder whose name is not UTF-8 stops with a
#                    message naming it, and touches nothing in the working
#                    folder
#   size_limit       a save in place (read-only folder, writable files) that
#                    a file-size limit stops, with the limit's signal at its
#                    default as a player's shell leaves it, shows an error
#                    and keeps the old bytes; so does a save beside the file
#   unfinished_save  the sizing tool's save in place killed between the two
#                    size files: the next start puts both back, old together
#   race_lives       a second copy started while a save of Lives in place
#                    is held between its last write and its journal's
#                    removal reads the saved value; a save it makes then,
#                    killed half-way, keeps its journal, and the next start
#                    puts the file back
#   race_sizes       the same start during the sizing tool's save in place
#                    reads the saved pair
#   busy_pointer     a copy whose save waits for the other copy's shows the
#                    busy pointer meanwhile, and its own pointer after
#                    (the third argument: the cursor_image probe)
#   untrusted_journal a start that finds in the journal's place a pipe, a
#                    link to /dev/zero, a sparse file of 1 GB, a length that
#                    overflows, or a journal naming a data file that is a
#                    pipe: an error naming the journal soon, the program
#                    under 50 MB, nothing written
set -euo pipefail
BUILD_RUN=$1
CASE=$2
shift 2
. "$(dirname "$0")/desktop.sh"

# Kept: a server that reset whenever its last client left would leave a
# program that starts meanwhile without a display.
start_xvfb 1024x768 kept

# An error in a program's output: its number and text.
error_in() { grep -A2 "Run-time error" "$1" | tr '\n' ' ' || true; }

case_backups() {
    lay_out_sized "$BUILD_RUN"
    local backups="Lives.backup Lives.bak123 LowScore.old001 ImageWidths.2024v1 ImageHeights.orig12"
    for name in $backups; do printf 'mine %s\r\n' "$name" >"$WORK/run/Files/$name"; done
    # What a save killed before its rename leaves: the program's own name
    # for a temporary file.
    printf '5\r\n' >"$WORK/run/Files/Lives.zumbel-saving.Ab12Cd"
    start
    wait_window splash >/dev/null
    for name in $backups; do
        [ "$(cat "$WORK/run/Files/$name")" = "$(printf 'mine %s\r' "$name")" ] || fail "$name is gone or changed"
    done
    [ ! -e "$WORK/run/Files/Lives.zumbel-saving.Ab12Cd" ] || fail "the killed save's leftover is still there"
    [ -z "$(error_in "$WORK/out.log")" ] || fail "an error: $(error_in "$WORK/out.log")"
}

# Starts two copies of a program at the same moment, with a data home of
# their own; both must show the splash menu without an error.
two_at_once() {
    local program=$1 home=$2 first second
    XDG_DATA_HOME=$home "$program" >"$WORK/first.log" 2>&1 &
    first=$!
    XDG_DATA_HOME=$home "$program" >"$WORK/second.log" 2>&1 &
    second=$!
    wait_windows splash 2
    sleep 1 # an error box would be named Zumbel too
    for log in first second; do
        [ -z "$(error_in "$WORK/$log.log")" ] || fail "the $log copy: $(error_in "$WORK/$log.log")"
    done
    kill -0 "$first" && kill -0 "$second" || fail "a copy ended"
    kill "$first" "$second"
    wait "$first" "$second" 2>/dev/null || true
}

case_two_copies() {
    # Installed: the shipped sizes are copied into the player's folder.
    local prefix=$WORK/prefix round
    copy_program "$BUILD_RUN" "$prefix/lib/zumbel"
    copy_sizes "$BUILD_RUN" "$prefix/share/zumbel/Files"
    for round in 1 2 3 4 5; do
        two_at_once "$prefix/lib/zumbel/Zumbel" "$WORK/home$round"
        cmp -s "$WORK/home$round/zumbel/Files/ImageWidths" "$BUILD_RUN/Files/ImageWidths" ||
            fail "round $round: the player's ImageWidths is not the shipped one"
        [ "$(cat "$WORK/home$round/zumbel/Files/Lives")" = "$(printf '3\r')" ] || fail "round $round: Lives"
        [ "$(cat "$WORK/home$round/zumbel/Files/LowScore")" = "$(printf '999\r')" ] || fail "round $round: LowScore"
    done
    # A run folder of its own with an empty Files/: both write the defaults.
    lay_out "$BUILD_RUN"
    for round in 1 2 3; do
        rm -f "$WORK/run/Files/"*
        two_at_once "$WORK/run/Zumbel" "$WORK/unused"
        [ "$(cat "$WORK/run/Files/Lives")" = "$(printf '3\r')" ] || fail "run folder round $round: Lives"
    done
    [ ! -e "$WORK/unused" ] || fail "a run folder with its own Files/ made a player's folder"
}

case_non_utf8_folder() {
    local folder
    folder="$WORK/caf$(printf '\351')" # "café" in Latin-1
    mkdir -p "$WORK/cwd/Files"
    lay_out_sized "$BUILD_RUN" "$folder"
    (cd "$WORK/cwd" && exec "$folder/Zumbel") >"$WORK/out.log" 2>&1 &
    PID=$!
    wait_window box >/dev/null # the error box
    sleep 0.5
    grep -q "Bad file name" "$WORK/out.log" || fail "no clear error: $(cat "$WORK/out.log")"
    grep -q -F 'caf\xE9' "$WORK/out.log" || fail "the error does not name the folder: $(cat "$WORK/out.log")"
    xdotool key Return
    wait_exit
    [ -z "$(ls -A "$WORK/cwd/Files")" ] || fail "files made in the working folder: $(ls -A "$WORK/cwd/Files")"
    [ "$(ls -A "$folder/Files" | tr '\n' ' ')" = "ImageHeights ImageWidths " ] || fail "the program folder's files changed"
}

# One save of Lives as an ordinary user (root would write into the folder
# all the same) whose files may grow to no more than $1 bytes; the signal
# for a file grown too long is at its default. The save must end in the
# error message, the program alive, Lives holding its old bytes.
save_lives_under_limit() {
    local limit=$1
    printf '3\r\n' >"$WORK/run/Files/Lives"
    printf '250\r\n' >"$WORK/run/Files/LowScore"
    chmod 666 "$WORK/run/Files/"*
    (cd "$WORK/run" &&
        exec prlimit --fsize="$limit" runuser -u nobody -- env --default-signal=XFSZ DISPLAY="$DISPLAY" XDG_DATA_HOME="$WORK/nobody" \
            XDG_STATE_HOME="$WORK/nobody-state" ./Zumbel) > >(cat >"$WORK/out.log") 2>&1 & # a file would be cut short by the limit too
    PID=$!
    press splash options
    press options lives
    xdotool key ctrl+a
    xdotool type 31000
    sleep 0.3
    press options save
    wait_windows splash 2 # the splash menu and the error
    alive || fail "the program was killed by its own save"
    grep -q "Run-time error" "$WORK/out.log" || fail "no error shown: $(cat "$WORK/out.log")"
    [ "$(od -An -c "$WORK/run/Files/Lives" | tr -s ' ')" = "$(printf '3\r\n' | od -An -c | tr -s ' ')" ] ||
        fail "Lives holds [$(od -An -c "$WORK/run/Files/Lives")], not its old bytes"
    xdotool key Return
    wait_exit
}

case_size_limit() {
    chmod 755 "$WORK"
    lay_out_sized "$BUILD_RUN"
    mkdir -p "$WORK/nobody-state"
    chown nobody "$WORK/nobody-state"
    chmod 555 "$WORK/run/Files" # no new files: saved in place
    save_lives_under_limit 0
    save_lives_under_limit 4
    [ ! -e "$WORK/nobody" ] || fail "a player's folder was made beside writable files"
    chmod 777 "$WORK/run/Files" # beside the file, then renamed
    save_lives_under_limit 4
    [ -z "$(find "$WORK/run/Files" -name '*.zumbel-saving.*')" ] || fail "a temporary file was left"
}

# The program in the run folder as an ordinary user, whose state folder is
# $WORK/nobody-state; a command before it (strace ...) runs it.
start_as_nobody() {
    (cd "$WORK/run" && exec "$@" runuser -u nobody -- env DISPLAY="$DISPLAY" XDG_DATA_HOME="$WORK/nobody" \
        XDG_STATE_HOME="$WORK/nobody-state" ./Zumbel) >"$WORK/out.log" 2>&1 &
    PID=$!
}

case_unfinished_save() {
    chmod 755 "$WORK"
    lay_out_sized "$BUILD_RUN"
    printf '3\r\n' >"$WORK/run/Files/Lives"
    printf '250\r\n' >"$WORK/run/Files/LowScore"
    printf 'an old line\r\n' >>"$WORK/run/Files/ImageHeights" # so that the saved heights differ
    cp "$WORK/run/Files/ImageWidths" "$WORK/widths"
    cp "$WORK/run/Files/ImageHeights" "$WORK/heights"
    chmod 666 "$WORK/run/Files/"*
    chmod 555 "$WORK/run/Files" # no new files: saved in place
    mkdir -p "$WORK/nobody-state"
    chown nobody "$WORK/nobody-state"
    # Killed at its third write: the journal's and the widths' are done.
    start_as_nobody strace -f -o /dev/null -e trace=pwrite64 -e inject=pwrite64:signal=KILL:when=3
    press splash options
    press options resize
    press sizing width_right
    sleep 0.3
    press sizing save
    wait_exit
    ! cmp -s "$WORK/run/Files/ImageWidths" "$WORK/widths" || fail "the save was not killed between the two files"
    start_as_nobody
    wait_window splash >/dev/null
    sleep 0.5
    [ -z "$(error_in "$WORK/out.log")" ] || fail "an error: $(error_in "$WORK/out.log")"
    cmp -s "$WORK/run/Files/ImageWidths" "$WORK/widths" || fail "ImageWidths is not the old one"
    cmp -s "$WORK/run/Files/ImageHeights" "$WORK/heights" || fail "ImageHeights is not the old one"
    [ -z "$(ls -A "$WORK/nobody-state/zumbel")" ] || fail "the journal is still there"
}

# ---------------------------------------------------------------------------
# Two copies at once. Each copy runs as an ordinary user with the state
# folder $WORK/nobody-state, its output in $WORK/<name>.log; COPIES lists
# what was started, for the end.
COPIES=
trap 'for p in $COPIES; do kill "$p" 2>/dev/null || true; done; cleanup' EXIT

# Starts a copy; its program's process id goes to the variable named $1.
start_copy() {
    local runner program
    (cd "$WORK/run" && exec runuser -u nobody -- env DISPLAY="$DISPLAY" XDG_DATA_HOME="$WORK/nobody" \
        XDG_STATE_HOME="$WORK/nobody-state" ./Zumbel) >"$WORK/$1.log" 2>&1 &
    runner=$!
    COPIES="$COPIES $runner"
    for _ in $(seq 1 100); do
        program=$(pgrep -P "$runner" -x Zumbel || true)
        [ -n "$program" ] && break
        kill -0 "$runner" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$program" ]; then
        kill -0 "$runner" 2>/dev/null && fail "the copy '$1' did not start"
        program=$runner # ended already: what is asked of it, it ended
    fi
    COPIES="$COPIES $program"
    printf -v "$1" '%s' "$program"
}

# A tracer on a running copy ($1), its options after it; ends with it.
trace() {
    local pid=$1
    shift
    rm -f "$WORK/strace.log"
    strace -p "$pid" -o /dev/null "$@" 2>"$WORK/strace.log" &
    COPIES="$COPIES $!"
    for _ in $(seq 1 50); do grep -q attached "$WORK/strace.log" 2>/dev/null && return 0; sleep 0.1; done
    fail "strace did not attach to $pid"
}

# Every removal of a file by the copy $1 waits GAP seconds first: a save
# is held between its last write and its journal's removal.
GAP=2
hold_removals() { trace "$1" -e trace=unlink,unlinkat -e inject=unlink,unlinkat:delay_enter=$((GAP * 1000000)); }

journal_there() { compgen -G "$WORK/nobody-state/zumbel/*.journal" >/dev/null; }

# Waits until a save is between its last write and its journal's removal:
# a journal is there and every file given holds other bytes than its copy
# in $WORK/before/.
wait_held() {
    local file changed
    for _ in $(seq 1 200); do
        changed=yes
        for file in "$@"; do cmp -s "$WORK/run/Files/$file" "$WORK/before/$file" && changed=; done
        journal_there && [ -n "$changed" ] && return 0
        sleep 0.05
    done
    fail "the save never came to its journal's removal"
}

# What went wrong, all of it reported at the end.
PROBLEMS=
problem() { PROBLEMS="$PROBLEMS
  $*"; }
bytes() { od -An -c "$1" | tr -s ' \n' ' '; }
expect_bytes() { # file, printf format of its bytes, what
    [ "$(bytes "$WORK/run/Files/$1")" = "$(printf "$2" | od -An -c | tr -s ' \n' ' ')" ] ||
        problem "$3: $1 holds [$(bytes "$WORK/run/Files/$1")]"
}
no_error_in() { [ -z "$(error_in "$WORK/$1.log")" ] || problem "$2: $(error_in "$WORK/$1.log")"; }
report_problems() { [ -z "$PROBLEMS" ] || fail "$PROBLEMS"; }

# Files/ closed to new files, its four files writable: every save is in
# place. The files as they are go to $WORK/before/.
lay_out_in_place() {
    chmod 755 "$WORK"
    lay_out_sized "$BUILD_RUN"
    printf '3\r\n' >"$WORK/run/Files/Lives"
    printf '250\r\n' >"$WORK/run/Files/LowScore"
    printf 'an old line\r\n' >>"$WORK/run/Files/ImageHeights" # so that the saved heights differ
    chmod 666 "$WORK/run/Files/"*
    chmod 555 "$WORK/run/Files"
    mkdir -p "$WORK/nobody-state" "$WORK/before"
    chown nobody "$WORK/nobody-state"
    cp "$WORK/run/Files/"* "$WORK/before/"
}

# Presses a control (as press does) of the window of one copy ($1), raised
# over the other copy's windows that lie in the same place.
press_of() {
    local id
    id=$(WINDOW_PID=$1 wait_window "$2")
    xdotool windowraise "$id"
    sleep 0.2
    WINDOW_PID=$1 press "$2" "$3"
}

# Types a number of lives into the open Options of a copy.
type_lives() {
    press_of "$1" options lives
    xdotool key ctrl+a
    xdotool type "$2"
    sleep 0.3
}

case_race_lives() {
    local first second third
    lay_out_in_place
    start_copy first
    WINDOW_PID=$first wait_window splash >/dev/null
    hold_removals "$first"
    press_of "$first" splash options
    type_lives "$first" 7
    press_of "$first" options save
    wait_held Lives
    start_copy second # while the first copy's save is held
    WINDOW_PID=$second wait_window splash >/dev/null
    sleep 0.5
    expect_bytes Lives '7\r\n' "once the second copy has started"
    no_error_in first "the first copy"
    no_error_in second "the second copy"

    # The first copy saves again, held as before; meanwhile the second one
    # saves and is killed between its write and its cut.
    cp "$WORK/run/Files/Lives" "$WORK/before/Lives"
    press_of "$second" splash options
    type_lives "$second" 9
    press_of "$first" splash options
    type_lives "$first" 10
    trace "$second" -e trace=ftruncate -e inject=ftruncate:signal=KILL:when=2
    press_of "$first" options save
    wait_held Lives
    press_of "$second" options save
    for _ in $(seq 1 200); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
    ! kill -0 "$second" 2>/dev/null || fail "the second copy's save was not killed"
    sleep $((GAP + 1)) # the first copy's removal, however late
    journal_there || problem "a late removal took the killed save's journal"
    kill "$first"
    start_copy third
    WINDOW_PID=$third wait_window splash >/dev/null
    sleep 0.5
    no_error_in third "the next start"
    expect_bytes Lives '10\r\n' "after the next start"
    ! journal_there || problem "the journal is still there after the next start"
    report_problems
}

case_race_sizes() {
    local first second
    lay_out_in_place
    start_copy first
    WINDOW_PID=$first wait_window splash >/dev/null
    hold_removals "$first"
    press_of "$first" splash options
    press_of "$first" options resize
    press_of "$first" sizing width_right
    sleep 0.3
    press_of "$first" sizing save
    wait_held ImageWidths ImageHeights
    cp "$WORK/run/Files/ImageWidths" "$WORK/widths"
    cp "$WORK/run/Files/ImageHeights" "$WORK/heights"
    start_copy second
    WINDOW_PID=$second wait_window splash >/dev/null
    sleep 0.5
    cmp -s "$WORK/run/Files/ImageWidths" "$WORK/widths" || problem "ImageWidths is not the saved one"
    cmp -s "$WORK/run/Files/ImageHeights" "$WORK/heights" || problem "ImageHeights is not the saved one"
    ! journal_there || problem "the journal is still there"
    no_error_in first "the first copy"
    no_error_in second "the second copy"
    report_problems
}

case_busy_pointer() {
    local probe=$1 first second waiting usual x y
    lay_out_in_place
    start_copy first
    WINDOW_PID=$first wait_window splash >/dev/null
    start_copy second
    WINDOW_PID=$second wait_window splash >/dev/null
    press_of "$second" splash options
    type_lives "$second" 8
    hold_removals "$first"
    press_of "$first" splash options
    type_lives "$first" 10
    press_of "$first" options save
    wait_held Lives
    press_of "$second" options save # waits for the first copy's save
    sleep 0.5
    waiting=$("$probe")
    eval "$(xdotool getmouselocation --shell | grep -E '^[XY]=')"
    x=$X y=$Y
    sleep $((GAP + 1))
    expect_bytes Lives '8\r\n' "after the waiting save"
    # The same spot of the same window, nobody waiting.
    press_of "$second" splash options
    xdotool mousemove "$x" "$y"
    sleep 0.5
    usual=$("$probe")
    echo "pointer over Save: $waiting while waiting, $usual otherwise"
    [ "$waiting" != "$usual" ] || problem "the pointer while waiting is the usual one ($usual)"
    no_error_in second "the waiting copy"
    report_problems
}

# The journal of the run folder's Files/ for the ordinary user.
journal_file() {
    local key
    key=$(printf '%s' "$(realpath "$WORK/run/Files")" | sha256sum | cut -c1-32)
    echo "$WORK/nobody-state/zumbel/saving-$key.journal"
}

# Lays one kind of untrusted journal ($1) for the run folder.
lay_untrusted() {
    local journal lives
    journal=$(journal_file)
    lives=$(realpath "$WORK/run/Files")/Lives
    mkdir -p "$(dirname "$journal")"
    chown nobody "$(dirname "$journal")"
    case "$1" in
    pipe) mkfifo "$journal" ;;
    device_link) ln -s /dev/zero "$journal" ;;
    sparse) truncate -s 1G "$journal" ;;
    overflow) printf 'save journal 1\nfile 9223372036854775807 3\n%s\n3\r\n\n' "$lives" >"$journal" ;;
    pipe_data_file)
        {
            printf 'save journal 1\nfile %d 3\n%s\n3\r\n\n' "${#lives}" "$lives" >"$WORK/body"
            cat "$WORK/body"
            printf 'end %s\n' "$(sha256sum <"$WORK/body" | cut -c1-64)"
        } >"$journal"
        # A folder that takes new files: with a pipe among them the
        # program would not keep its files in place.
        chmod 777 "$WORK/run/Files"
        rm "$WORK/run/Files/Lives"
        mkfifo -m 666 "$WORK/run/Files/Lives"
        ;;
    esac
}

case_untrusted_journal() {
    local kind copy began took peak journal
    for kind in pipe device_link sparse overflow pipe_data_file; do
        chmod -R u+w "$WORK/run" 2>/dev/null || true
        rm -rf "$WORK/run" "$WORK/nobody-state" "$WORK/before"
        lay_out_in_place
        lay_untrusted "$kind"
        journal=$(journal_file)
        touch "$WORK/marker"
        sleep 0.01
        began=$(date +%s%N)
        start_copy copy
        for _ in $(seq 1 150); do
            xdotool search --onlyvisible --all --pid "$copy" --name '^Zumbel$' >/dev/null 2>&1 && break
            kill -0 "$copy" 2>/dev/null || break
            sleep 0.1
        done
        took=$((($(date +%s%N) - began) / 1000000))
        peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$copy/status" 2>/dev/null || echo 0)
        if ! xdotool search --onlyvisible --all --pid "$copy" --name '^Zumbel$' >/dev/null 2>&1; then
            problem "$kind: no error shown after $took ms (the program $(kill -0 "$copy" 2>/dev/null &&
                echo "hangs, at $peak kB" || echo ended))"
            kill -9 "$copy" 2>/dev/null || true
            continue
        fi
        echo "$kind: the error after $took ms, the program's peak $peak kB"
        sleep 0.5
        grep -q "Path/File access error" "$WORK/copy.log" || problem "$kind: no access error: $(error_in "$WORK/copy.log")"
        grep -q -F "$journal" "$WORK/copy.log" || problem "$kind: the error does not name the journal"
        [ "$peak" -lt 51200 ] || problem "$kind: the program grew to $peak kB"
        WINDOW_PID=$copy xdotool key Return
        for _ in $(seq 1 100); do kill -0 "$copy" 2>/dev/null || break; sleep 0.1; done
        ! kill -0 "$copy" 2>/dev/null || problem "$kind: the program did not end after its error"
        [ -z "$(find "$WORK" -newer "$WORK/marker" ! -name '*.log' ! -path "$WORK" -print -quit)" ] ||
            problem "$kind: written: $(find "$WORK" -newer "$WORK/marker" ! -name '*.log' ! -path "$WORK")"
    done
    report_problems
}

"case_$CASE" "$@"
echo "PASS: $CASE"
