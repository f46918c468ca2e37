#!/usr/bin/env bash
# Packs the built game as a Debian package in a scratch folder and checks
# it: its dependencies come from the package tools, the command lies in
# /usr/games, the program is hardened as Debian builds it and stripped of
# the compiler's notes, and lintian (where installed) finds nothing to say,
# pedantic and informational tags included (the hardening ones among them).
# Usage: check_deb.sh <build dir>
set -euo pipefail
BUILD=$(cd "$1" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$BUILD" && cpack -G DEB -B "$WORK") >"$WORK/cpack.log" 2>&1 || fail "cpack: $(cat "$WORK/cpack.log")"
deb=$(ls "$WORK"/zumbel_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libc6; do
    [[ $depends == *"$library ("* ]] || fail "no versioned dependency on $library: $depends"
done
dpkg-deb -c "$deb" >"$WORK/contents"
grep -q ' ./usr/games/zumbel -> ../lib/zumbel/Zumbel$' "$WORK/contents" || fail "no /usr/games/zumbel"
! grep -q ' ./usr/bin/' "$WORK/contents" || fail "a /usr/bin in the package"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "not in the games section"

# The packaged program: fortified, stack protector, read-only relocations
# bound at start, position-independent (hardening-check where installed:
# package devscripts), and no .comment section.
dpkg-deb -x "$deb" "$WORK/root"
program=$WORK/root/usr/lib/zumbel/Zumbel
if command -v hardening-check >/dev/null; then
    hardening-check --nocfprotection "$program" || fail "hardening-check"
else
    echo "no hardening-check: hardening not checked"
fi
readelf -S "$program" >"$WORK/sections"
! grep -q ' \.comment ' "$WORK/sections" || fail "a .comment section in the packaged program"

if command -v lintian >/dev/null; then
    lintian --pedantic -I --fail-on error,warning,info,pedantic "$deb" || fail "lintian"
else
    echo "no lintian: not checked"
fi
echo "package: ok ($(basename "$deb"))"
