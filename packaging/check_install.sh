#!/usr/bin/env bash
# Installs the built game into a staging folder (DESTDIR) and checks the
# layout; then starts the staged game once, as a player, under an Xvfb
# server of its own, and checks that the player's files land in the
# player's data folder and nowhere near the program.
# Usage: check_install.sh <build dir> <source dir>
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
. "$SOURCE/tests/e2e/desktop.sh"

STAGE=$WORK/stage
DESTDIR=$STAGE cmake --install "$BUILD" --prefix /usr >"$WORK/install.log" || fail "install: $(cat "$WORK/install.log")"
cd "$STAGE"

# The program and, beside it, a link to its pictures; no Files/ there.
[ -x usr/lib/zumbel/Zumbel ] || fail "no program in usr/lib/zumbel"
while read -r picture; do
    [ -s "usr/lib/zumbel/Images/$picture" ] || fail "no picture $picture"
done <"$BUILD/pictures.txt"
for sharp in Cursor@2x.ico Splash@2x.jpg; do [ -s "usr/lib/zumbel/Images/$sharp" ] || fail "no $sharp"; done
[ "$(readlink usr/lib/zumbel/Images)" = ../../share/zumbel/Images ] || fail "the pictures are not shared data"
[ ! -e usr/lib/zumbel/Files ] || fail "a Files folder beside the installed program"

# The command: a relative link to the program.
[ -L usr/bin/zumbel ] || fail "usr/bin/zumbel is not a link"
[ "$(readlink usr/bin/zumbel)" = ../lib/zumbel/Zumbel ] || fail "usr/bin/zumbel links to $(readlink usr/bin/zumbel)"

# The shipped sizes, byte for byte.
for name in ImageWidths ImageHeights; do
    cmp -s "usr/share/zumbel/Files/$name" "$SOURCE/assets/Files/$name" || fail "shipped $name differs"
done

# The menu entry.
desktop=usr/share/applications/org.zumbel.zumbel.desktop
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx 'Name=Zumbel' "$desktop" || fail "the desktop entry is not named Zumbel"
grep -qx 'Categories=Game;ArcadeGame;' "$desktop" || fail "the desktop entry's categories"
grep -qx 'Exec=zumbel' "$desktop" || fail "the desktop entry's command"
grep -qx 'Icon=zumbel' "$desktop" || fail "the desktop entry's icon"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi

# The icon at each size of the theme, a PNG of that very size.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }'; }
[ -n "$(ls "$BUILD"/icons/zumbel-*.png 2>/dev/null)" ] || fail "no icons painted in the build"
for painted in "$BUILD"/icons/zumbel-*.png; do
    side=${painted##*/zumbel-}
    side=${side%.png}
    icon=usr/share/icons/hicolor/${side}x${side}/apps/zumbel.png
    [ -f "$icon" ] || fail "no icon at $side"
    [ "$(png_size "$icon")" = "${side}x${side}" ] || fail "icon $icon is $(png_size "$icon")"
done

# The software centres' metadata.
metainfo=usr/share/metainfo/org.zumbel.zumbel.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo"
grep -q '<screenshot type="default">' "$metainfo" || fail "no screenshot in the metainfo"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >"$WORK/validate.log" 2>&1 || fail "appstreamcli: $(cat "$WORK/validate.log")"
fi

# The manual page and the documents.
[ -s usr/share/man/man6/zumbel.6.gz ] || fail "no manual page"
gzip -t usr/share/man/man6/zumbel.6.gz || fail "the manual page is not gzip"
[ -s usr/share/doc/zumbel/copyright ] || fail "no copyright file"
[ -s usr/share/doc/zumbel/changelog.gz ] || fail "no changelog"
echo "layout: ok"

# The staged game's first start, by a player with a data home of their own.
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "no Xvfb: first start not checked"; exit 0; }
start_xvfb 1024x768
export XDG_DATA_HOME=$WORK/home/.local/share
"$STAGE/usr/bin/zumbel" >"$WORK/out.log" 2>&1 &
PID=$!
wait_window splash >/dev/null
files=$XDG_DATA_HOME/zumbel/Files
printf '3\r\n' | cmp -s - "$files/Lives" || fail "no Lives file in the player's folder"
printf '999\r\n' | cmp -s - "$files/LowScore" || fail "no LowScore file in the player's folder"
cmp -s "$files/ImageWidths" "$SOURCE/assets/Files/ImageWidths" || fail "ImageWidths not seeded"
cmp -s "$files/ImageHeights" "$SOURCE/assets/Files/ImageHeights" || fail "ImageHeights not seeded"
[ ! -e usr/lib/zumbel/Files ] || fail "the game wrote beside the program"
kill "$PID"
wait "$PID" 2>/dev/null || true
PID=
echo "first start: ok"
