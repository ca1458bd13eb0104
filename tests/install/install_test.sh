#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks what lands there.
set -euo pipefail
build=$1
id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

program=$prefix/games/Rechenkrok
[ -x "$program" ] || fail "no executable games/Rechenkrok"
# The installed program finds Qt where the system keeps it, by no run path.
if readelf -d "$program" | grep -E 'RUNPATH|RPATH'; then
    fail "the installed program carries a run path"
fi

desktop=$prefix/share/applications/$id.desktop
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
grep -qx 'Name\[de\]=Der Rechenkrok' "$desktop" || fail "no German name"
grep -q '^Comment\[de\]=.' "$desktop" || fail "no German comment"
grep -qx 'Categories=Game;LogicGame;' "$desktop" || fail "categories"
# The entry starts the installed program by its path under the prefix.
grep -qx "Exec=$program" "$desktop" || fail "Exec is not $program: $(grep '^Exec=' "$desktop")"
grep -qx 'StartupNotify=true' "$desktop" || fail "StartupNotify"
grep -qx 'StartupWMClass=Rechenkrok' "$desktop" || fail "StartupWMClass"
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

grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "no project licence in the metainfo"

# The manual page and the changelog, compressed without name or time (gzip
# -n: the header's time field, bytes 5 to 8, is zero).
for gz in share/man/man6/Rechenkrok.6.gz share/doc/rechenkrok/changelog.gz; do
    [ -f "$prefix/$gz" ] || fail "no $gz"
    gzip -t "$prefix/$gz" || fail "$gz is no gzip file"
    [ "$(od -An -tx1 -j4 -N4 "$prefix/$gz" | tr -d ' \n')" = 00000000 ] || fail "$gz carries a time"
done
zcat "$prefix/share/man/man6/Rechenkrok.6.gz" | grep '^\.TH Rechenkrok 6 ' >/dev/null || fail "the manual page is not in section 6"
zcat "$prefix/share/man/man6/Rechenkrok.6.gz" | grep '^\.SH OPTIONEN' >/dev/null || fail "the manual page says nothing of options"
copyright=$prefix/share/doc/rechenkrok/copyright
[ -f "$copyright" ] || fail "no copyright file"
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "the copyright file is not machine-readable"
grep -qx 'License: GPL-3+' "$copyright" || fail "the copyright file names no GPL-3+"

# Nothing but the program, its desktop files and its documents is installed.
extra=$(cd "$prefix" && find . -type f | grep -v -e '^./games/Rechenkrok$' -e '^./share/applications/' \
    -e '^./share/icons/hicolor/' -e '^./share/metainfo/' -e '^./share/man/man6/Rechenkrok.6.gz$' \
    -e '^./share/doc/rechenkrok/changelog.gz$' -e '^./share/doc/rechenkrok/copyright$' || true)
[ -z "$extra" ] || fail "unexpected files: $extra"
echo "installed files are complete"
