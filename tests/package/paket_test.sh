#!/usr/bin/env bash
# The Debian package as a distribution and a person get it: built by CPack
# from the build folder, checked by lintian and the desktop validators, its
# dependencies as computed, and unpacked into an empty folder, from where the
# program starts once on a real X desktop as its desktop entry says.
#
#   tests/package/paket_test.sh BUILD-FOLDER APP-ID
set -euo pipefail
bau=$1
id=$2
hier=$(cd "$(dirname "$0")" && pwd)
desktop=$(cd "$hier/../desktop" && pwd)

ort=$(mktemp -d)
trap 'rm -rf "$ort"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Into a folder of its own, so that the build folder's packages stay as they are.
cpack -G DEB --config "$bau/CPackConfig.cmake" -B "$ort/paket" >"$ort/cpack.log" 2>&1 \
    || { cat "$ort/cpack.log"; fail "cpack -G DEB"; }
debs=("$ort"/paket/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack wrote no single .deb: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"

# lintian: no error and no warning, and none of the informational tags
# either (pedantic and experimental ones are not asked for).
# Its tags go to standard output; standard error has its notes (as root:
# that it should not run as root).
lintian --fail-on error,warning,info --display-info "$deb" >"$ort/lintian.txt" 2>"$ort/lintian.err" \
    || { cat "$ort/lintian.txt" "$ort/lintian.err"; fail "lintian"; }
[ ! -s "$ort/lintian.txt" ] || { cat "$ort/lintian.txt"; fail "lintian reports tags"; }
echo "lintian: no tags"

# The dependencies: computed by dpkg-shlibdeps, with the tie to the Qt the
# program was built with (Debian's Qt names its ABI in qt6-base-abi, which
# libqt6core6 provides), and nothing hand-written beside it.
abhaengig=$(dpkg-deb -f "$deb" Depends)
abi=$(dpkg-query -W -f='${Provides}' libqt6core6 | tr ',' '\n' | grep -o 'qt6-base-abi (= [^)]*)') \
    || fail "the installed libqt6core6 provides no qt6-base-abi"
grep -qF "$abi" <<<"$abhaengig" || fail "Depends lacks $abi: $abhaengig"
# The package names of a relation field, one a line.
namen() { dpkg-deb -f "$deb" "$1" | tr ',|' '\n\n' | awk 'NF {print $1}'; }
for p in libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc++6; do
    [ "$(namen Depends | grep -cxF "$p")" -eq 1 ] || fail "Depends does not name $p once: $abhaengig"
done
for p in qt6-qpa-plugins qt6-translations-l10n; do
    ! namen Depends | grep -qxF "$p" || fail "Depends names $p: $abhaengig"
done
namen Recommends | grep -qxF qt6-translations-l10n || fail "qt6-translations-l10n is not recommended"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 2 ] || fail "no long description: $(dpkg-deb -f "$deb" Description)"

wurzel=$ort/wurzel
dpkg-deb -x "$deb" "$wurzel"
eintrag=$wurzel/usr/share/applications/$id.desktop
desktop-file-validate "$eintrag" || fail "desktop-file-validate"
# appstreamcli's only remark is the upper-case letters of the id, which the
# desktop id shares (and a summary line).
appstreamcli validate --pedantic --no-net "$wurzel/usr/share/metainfo/$id.metainfo.xml" >"$ort/as.txt" 2>&1 \
    || { cat "$ort/as.txt"; fail "appstreamcli validate"; }
anmerkungen=$(grep -E '^[EWIP]: ' "$ort/as.txt" | grep -v ": cid-contains-uppercase-letter $id\$" || true)
[ -z "$anmerkungen" ] || { cat "$ort/as.txt"; fail "appstreamcli: $anmerkungen"; }
echo "desktop entry and metainfo valid"

# The entry's program, and its icon, are in the package where they say.
exec_pfad=$(sed -n 's/^Exec=//p' "$eintrag")
[ "$exec_pfad" = /usr/games/Rechenkrok ] || fail "Exec=$exec_pfad"
programm=$wurzel$exec_pfad
[ -x "$programm" ] || fail "the entry's program $exec_pfad is not in the package"
icon=$(sed -n 's/^Icon=//p' "$eintrag")
[ -f "$wurzel/usr/share/icons/hicolor/32x32/apps/$icon.png" ] || fail "the entry's icon $icon is not in the package"
if readelf -d "$programm" | grep -E 'RUNPATH|RPATH'; then fail "the program carries a run path"; fi
readelf -d "$programm" | grep 'FLAGS.*BIND_NOW' >/dev/null || fail "the program is not bound at once (BIND_NOW)"
if readelf -S "$programm" | grep -E '\] \.(comment|note) '; then fail "unneeded sections left"; fi

# Started once from the unpacked folder on a real desktop, as a launcher does.
QT_QPA_PLATFORM=xcb "$desktop/schreibtisch.sh" openbox "$desktop/startfenster.sh" "$eintrag" "$programm" \
    "$wurzel/usr/share/icons" \
    || fail "the unpacked program on a real desktop"
echo "package checked"
