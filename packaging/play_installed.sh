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

# The first start makes and fills the player's folder.
start
wait_window splash >/dev/null
import -window root "$SHOTS/1_splash.png"
press splash exit
expect_clean_exit Exit
ls -l "$FILES"

# Large fruit and a tiny bomb, in the player's own size files: a line for
# each kind, as the shipped ones have, between the first line and the
# closing quote; the bomb's is the last.
fruit=$(($(wc -l <"$FILES/ImageWidths") - 3))
su player -c "{ printf '\"Line1\r\n'; for i in \$(seq $fruit); do printf '3000\r\n'; done; printf '15\r\n\"\r\n'; } >'$FILES/ImageWidths'; cp '$FILES/ImageWidths' '$FILES/ImageHeights'"

# Options: 99 lives, the cheat, Save.
start
press splash options
press options lives
xdotool key ctrl+a type 99
press options cheat
sleep 0.3
import -window root "$SHOTS/2_options.png"
press options save
sleep 0.5
printf '99\r\n' | cmp -s - "$FILES/Lives" || fail "the Lives file holds [$(od -An -c "$FILES/Lives")]"

# A game: the cheat key, then the mouse sweeps the field until it is won.
press splash start_game
wait_window game >/dev/null
sleep 1.5
xdotool key c
for round in $(seq 1 600); do
    for x in 100 300 500 700 900 700 500 300; do
        xdotool mousemove "$x" $((150 + round * 37 % 300)) sleep 0.02
    done
    [ "$(xdotool search --onlyvisible --name "$(window_title splash)" 2>/dev/null | wc -l)" -gt 1 ] && break # the splash menu and the end of the game
done
sleep 0.5
import -window root "$SHOTS/3_won.png"
xdotool key Return
sleep 1
echo "the record: $(tr -d '\r\n' <"$FILES/LowScore")"
[ "$(tr -d '\r\n' <"$FILES/LowScore")" -lt 999 ] || fail "no new record"
press splash exit
expect_clean_exit Exit
ls -l "$FILES"
[ ! -e /usr/lib/zumbel/Files ] || fail "files beside the program"

apt-get remove -y -qq zumbel >"$WORK/apt.log" 2>&1 || fail "apt remove: $(tail -5 "$WORK/apt.log")"
for left in /usr/lib/zumbel /usr/share/zumbel /usr/games/zumbel /usr/share/applications/org.zumbel.zumbel.desktop; do
    [ ! -e "$left" ] || fail "$left is left after removal"
done
echo "removed cleanly; the player's files stay in $FILES"
