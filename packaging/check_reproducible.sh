#!/usr/bin/env bash
# Packs the built game twice, seconds apart, and checks that the two
# packages are the same bytes; that every time in the package (its members,
# the files in it, the compressed streams' headers) is the source's time: a
# SOURCE_DATE_EPOCH given, else the last commit's, else the changelog's date;
# and that no file in it names the source or the build folder.
# Usage: check_reproducible.sh <build dir> <source dir>
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# pack NAME [SOURCE_DATE_EPOCH [cpack option...]]: packs into $WORK/NAME and
# prints the package.
pack() {
    local name=$1 epoch=${2:-}
    shift $(($# < 2 ? $# : 2))
    mkdir -p "$WORK/$name"
    (cd "$BUILD" && env -u SOURCE_DATE_EPOCH ${epoch:+SOURCE_DATE_EPOCH=$epoch} cpack -G DEB -B "$WORK/$name" "$@") \
        >"$WORK/$name.log" 2>&1 || fail "cpack: $(cat "$WORK/$name.log")"
    ls "$WORK/$name"/zumbel_*.deb
}

# times DEB: every time the package carries, one a line, in seconds.
times() {
    local members=$WORK/members
    rm -rf "$members" && mkdir "$members"
    (cd "$members" && ar xo "$1") # o: the members keep their own times
    stat -c %Y "$members"/*
    for archive in "$members"/*.tar.*; do
        od -An -tu4 -j4 -N4 "$archive" | tr -d ' ' # the gzip header's time
        TZ=UTC0 tar -tvf "$archive" --full-time | awk '{ print $4 "T" $5 "Z" }' | date -f - +%s
    done
}

# times_are DEB EPOCH: every time is EPOCH (a gzip header's may be 0, none).
times_are() {
    local wrong
    wrong=$(times "$1" | { grep -vx -e "$2" -e 0 || true; } | sort -u | head -3 | tr '\n' ' ')
    [ -z "$wrong" ] || fail "times other than $2 in $(basename "$1"): $wrong"
}

first=$(pack first)
sleep 2
second=$(pack second)
cmp -s "$first" "$second" || fail "two packs of one build differ: $(sha256sum "$first" "$second")"

if commit_time=$(git -C "$SOURCE" log -1 --format=%ct 2>/dev/null); then
    times_are "$first" "$commit_time"
else
    echo "not a git checkout: the default time not checked"
fi
given=$(pack given 1234567890)
times_are "$given" 1234567890
# A source outside git: the date signed under the changelog's last entry.
signed=$(sed -n 's/^ -- .*>  //p' "$BUILD/packaging/changelog" | head -1)
outside=$(pack outside "" -D "CPACK_ZUMBEL_SOURCE_DIR=$WORK")
times_are "$outside" "$(date -u -d "$signed" +%s)"

# No folder of this machine's in any file of the package.
dpkg-deb -x "$first" "$WORK/root"
named=$(grep -rlaF -e "$BUILD" -e "$SOURCE" "$WORK/root" | sed "s|^$WORK/root||" || true)
[ -z "$named" ] || fail "files naming the build or source folder: $named"
echo "reproducible: ok ($(sha256sum <"$first" | cut -c1-16))"
