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
set -euo pipefail
BUILD_RUN=$1
CASE=$2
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

"case_$CASE"
echo "PASS: $CASE"
