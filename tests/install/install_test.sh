#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks what lands there.
set -euo pipefail
build=$1
id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/Rechenkrok" ] || fail "no executable bin/Rechenkrok"

desktop=$prefix/share/applications/$id.desktop
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
grep -qx 'Name\[de\]=Der Rechenkrok' "$desktop" || fail "no German name"
grep -q '^Comment\[de\]=.' "$desktop" || fail "no German comment"
grep -qx 'Categories=Game;LogicGame;' "$desktop" || fail "categories"
grep -qx 'Exec=Rechenkrok' "$desktop" || fail "Exec"
grep -qx "Icon=$id" "$desktop" || fail "Icon"

# Each icon is a PNG of its size: width and height stand in bytes 17 to 24.
for s in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${s}x${s}/apps/$id.png
    [ -f "$png" ] || fail "no icon of $s pixels"
    [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is no PNG"
    size=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$size" = "${s}x${s}" ] || fail "icon $s is $size"
done

metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" || fail "metainfo does not validate"
fi

# Nothing but the program and its desktop files is installed.
extra=$(cd "$prefix" && find . -type f | grep -v -e '^./bin/Rechenkrok$' -e '^./share/applications/' \
    -e '^./share/icons/hicolor/' -e '^./share/metainfo/' || true)
[ -z "$extra" ] || fail "unexpected files: $extra"
echo "installed files are complete"
