#!/usr/bin/env bash
# By hand, as root, on a machine to try the package on (not part of the
# tests: it installs the package with apt and adds a user "player"):
# installs the package, then, as "player", whose program folder is
# read-only, starts the game from the desktop entry's command under an Xvfb
# server of its own, saves 99 lives and the cheat in the options, wins a
# game, and shows the player's files; then removes the package again.
# To win quickly the player first makes the fruit large and the bomb one
# pixel small in the size files of their own data folder.
# Usage: packaging/play_installed.sh build/zumbel_<version>_<arch>.deb [screenshot folder]
set -euo pipefail
DEB=$(realpath "$1")
SHOTS=${2:-$(mktemp -d)}
mkdir -p "$SHOTS"
. "$(dirname "$0")/../tests/e2e/desktop.sh"
chmod 755 "$WORK"

id player >/dev/null 2>&1 || useradd -m -s /bin/bash player
FILES=$(eval echo ~player)/.local/share/zumbel/Files
rm -rf "$(dirname "$FILES")"
apt-get install -y -qq "$DEB" >"$WORK/apt.log" 2>&1 || fail "apt: $(tail -5 "$WORK/apt.log")"
echo "installed: $(dpkg-query -W zumbel)"
su player -c "test ! -w /usr/lib/zumbel" || fail "the program folder is writable for the player"

start_xvfb 1024x768
COMMAND=$(sed -n 's/^Exec=//p' /usr/share/applications/org.zumbel.zumbel.desktop)
echo "the desktop entry's command: $COMMAND"

start() {
    su - player -c "DISPLAY=$DISPLAY $COMMAND" >"$WORK/out.log" 2>&1 &
    PID=$!
}
ended() { ! kill -0 "$PID" 2>/dev/null; }

# The first start makes and fills the player's folder.
start
splash=$(wait_window '^Zumbel$')
import -window root "$SHOTS/1_splash.png"
click_in "$splash" 340 245 # Exit
sleep 1
ended || fail "Exit did not end the game"
ls -l "$FILES"

# Large fruit and a tiny bomb, in the player's own size files.
su player -c "{ printf '\"Line1\r\n'; for i in \$(seq 15); do printf '3000\r\n'; done; printf '15\r\n\"\r\n'; } >'$FILES/ImageWidths'; cp '$FILES/ImageWidths' '$FILES/ImageHeights'"

# Options: 99 lives, the cheat, Save.
start
splash=$(wait_window '^Zumbel$')
click_in "$splash" 44 245 # Options
options=$(wait_window '^Options$')
click_in "$options" 216 44 # the lives box
xdotool key ctrl+a type 99
click_in "$options" 72 96 # Activate Cheat!
sleep 0.3
import -window root "$SHOTS/2_options.png"
click_in "$options" 264 188 # Save
sleep 0.5
printf '99\r\n' | cmp -s - "$FILES/Lives" || fail "the Lives file holds [$(od -An -c "$FILES/Lives")]"

# A game: the cheat key, then the mouse sweeps the field until it is won.
click_in "$splash" 192 200 # Start Game!
wait_window '^Zumbel!$' >/dev/null
sleep 1.5
xdotool key c
for round in $(seq 1 600); do
    for x in 100 300 500 700 900 700 500 300; do
        xdotool mousemove "$x" $((150 + round * 37 % 300)) sleep 0.02
    done
    [ "$(xdotool search --onlyvisible --name '^Zumbel$' 2>/dev/null | wc -l)" -gt 1 ] && break
done
sleep 0.5
import -window root "$SHOTS/3_won.png"
xdotool key Return
sleep 1
echo "the record: $(tr -d '\r\n' <"$FILES/LowScore")"
[ "$(tr -d '\r\n' <"$FILES/LowScore")" -lt 999 ] || fail "no new record"
splash=$(wait_window '^Zumbel$')
click_in "$splash" 340 245 # Exit
sleep 1
ended || fail "Exit did not end the game"
PID=
ls -l "$FILES"
[ ! -e /usr/lib/zumbel/Files ] || fail "files beside the program"

apt-get remove -y -qq zumbel >"$WORK/apt.log" 2>&1 || fail "apt remove: $(tail -5 "$WORK/apt.log")"
for left in /usr/lib/zumbel /usr/share/zumbel /usr/games/zumbel /usr/share/applications/org.zumbel.zumbel.desktop; do
    [ ! -e "$left" ] || fail "$left is left after removal"
done
echo "removed cleanly; the player's files stay in $FILES"
