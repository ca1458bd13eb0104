#!/usr/bin/env bash
# The Windows package as a person gets it, in a new Wine prefix (nothing but
# what the package holds) on a private Xvfb display: the zip unpacked into an
# empty folder, or the installer run silently for the user. Then
# Rechenkrok.exe plays a game of one number to its end message. Wine's
# windows are X windows of the size of their client area, so xdotool finds
# and clicks them at the places the form description gives. The installer's
# start menu entry and its entry among the installed programs are checked,
# and after the game its uninstaller runs silently and must leave nothing
# behind. The application manifest is read back from the exe.
#
#   tests/windows/package_test.sh Rechenkrok-VERSION-win64.zip|.exe [SCREENSHOT.png]
set -euo pipefail
# Wine writes a window's name in the locale's charset and xdotool reads it
# so; the C locale has none for the caption's "ß". So the test runs in UTF-8
# whatever the caller's locale.
export LC_ALL=C.UTF-8
paket=$(realpath "$1")
bild=${2:-}
lib=$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib
. "$lib/wine.sh"
. "$lib/wait.sh"
. "$lib/xvfb.sh"

ort=$(mktemp -d)
pids=()
XVFB_PID=
ende() {
    WINEPREFIX=$ort/wine "$WINESERVER" -k >/dev/null 2>&1 || true
    local p
    for p in "${pids[@]}" "$XVFB_PID"; do [ -z "$p" ] || kill "$p" 2>/dev/null || true; done
    rm -rf "$ort"
}
trap ende EXIT
fail() { echo "FAIL: $*"; exit 1; }

start_xvfb "$ort/xvfb.log" || fail "Xvfb does not start"

export WINEPREFIX=$ort/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH
mkdir "$WINEPREFIX"
"$WINESERVER" -p
"$WINE" wineboot --init >/dev/null 2>&1
# The faces every Windows has.
install_wine_fonts || fail "Wine's fonts are missing"

# The entry among the installed programs, for the user or for all users.
eintrag() { "$WINE" reg query "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Rechenkrok" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_SZ *//p"; }
verknuepfung() { find "$WINEPREFIX/drive_c" -name 'Der Rechenkrok.lnk'; }
case $paket in
    *.zip)
        installiert=false
        mkdir "$ort/paket"
        (cd "$ort/paket" && unzip -q "$paket")
        exe=$(find "$ort/paket" -name Rechenkrok.exe)
        [ -n "$exe" ] || fail "no Rechenkrok.exe in the zip" ;;
    *.exe)
        installiert=true
        # Silently, as a user without administrator rights would.
        "$WINE" "$paket" /S >/dev/null 2>&1 || fail "the installer ended with status $?"
        ordner=$(eintrag HKCU InstallLocation)
        [ -n "$ordner" ] || fail "no entry among the user's installed programs"
        [ -z "$(eintrag HKLM InstallLocation)" ] || fail "installed for all users, not for the user"
        [ "$(eintrag HKCU DisplayName)" = "Der Rechenkrok" ] || fail "the entry is not named Der Rechenkrok"
        ordner=$(realpath "$("$WINE" winepath -u "$ordner" 2>/dev/null)")
        case $ordner in
            "$(realpath "$WINEPREFIX")"/drive_c/users/*) ;;
            *) fail "installed into $ordner, not into the user's folder" ;;
        esac
        exe=$ordner/Rechenkrok.exe
        [ -f "$exe" ] || fail "no Rechenkrok.exe in $ordner"
        [ -f "$ordner/Uninstall.exe" ] || fail "no uninstaller in $ordner"
        case $(verknuepfung) in
            */AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Der\ Rechenkrok.lnk) ;;
            *) fail "no start menu entry for the user: '$(verknuepfung)'" ;;
        esac ;;
    *) fail "neither a zip nor an installer: $paket" ;;
esac
# Qt's German texts: a Qt translation file in translations/, which the
# qt.conf beside the exe names.
qm=$(dirname "$exe")/translations/qtbase_de.qm
[ "$(head -c 4 "$qm" 2>/dev/null | od -An -tx1 | tr -d ' ')" = 3cb86418 ] \
    || fail "no Qt translation file translations/qtbase_de.qm beside Rechenkrok.exe"
tr -d '\r' <"$(dirname "$exe")/qt.conf" | grep -x 'Translations = translations' >/dev/null \
    || fail "qt.conf beside Rechenkrok.exe does not name translations/"
# The game's licence beside it, the GPL version 3.
# (Read whole: under pipefail a reader that stops early, head or grep -q,
# can fail the writer with SIGPIPE once the text is longer than a pipe write.)
lizenz=$(tr -d '\r' <"$(dirname "$exe")/LICENSE.txt" 2>/dev/null) || lizenz=
[[ $(sed -n 1,3p <<<"$lizenz") == *'GNU GENERAL PUBLIC LICENSE'* && $lizenz == *'Version 3, 29 June 2007'* ]] \
    || fail "no GPL version 3 in LICENSE.txt beside Rechenkrok.exe"
# Where the Qt DLLs' source is (the LGPL's due): Debian's source package and
# the patch applied to it, beside Qt's licence texts.
qt_lizenzen=$(dirname "$exe")/licenses/Qt
quelle=$(tr -d '\r' <"$qt_lizenzen/SOURCE.txt" 2>/dev/null) || quelle=
[[ $quelle == *"source package qt6-base version "* ]] || fail "licenses/Qt/SOURCE.txt does not name Qt's source"
[ -s "$qt_lizenzen/qt6-base-no-opengl.patch" ] && [ -s "$qt_lizenzen/LGPL-3.0-only.txt" ] \
    || fail "the patch to Qt or the LGPL missing from licenses/Qt"
# manifest EXE: the application manifest in EXE's resources, as Windows reads
# it when it starts the program (type RT_MANIFEST, 24; id 1).
manifest() {
    local objdump=x86_64-w64-mingw32-objdump objcopy=x86_64-w64-mingw32-objcopy
    local basis rsrc stelle
    basis=$("$objdump" -p "$1" | awk '$1 == "ImageBase" {print "0x" $2}')
    rsrc=$("$objdump" -h "$1" | awk '$2 == ".rsrc" {print "0x" $4}')
    # The resource tree, depth first: the manifest's leaf is the first after
    # the type's entry, with the id 1 below it.
    stelle=$("$objdump" -p "$1" | awk '
        { gsub(",", "") }
        /^[0-9a-f]+   Entry: ID: / { typ = ($4 == "0x000018"); next }
        typ && /^[0-9a-f]+     Entry: ID: / && name == "" { name = $4; next }
        typ && /Leaf: Addr:/ { print name, $4, $6; exit }')
    read -r name adresse laenge <<<"$stelle"
    [ "$name" = 0x000001 ] || return 1
    "$objcopy" -O binary --only-section=.rsrc "$1" "$ort/rsrc.bin"
    tail -c +$((adresse - (rsrc - basis) + 1)) "$ort/rsrc.bin" | head -c $((laenge))
}
# Read back from the exe: well-formed, per-monitor DPI awareness version 2,
# Windows 10 and 11 (one id) among the supported systems, the user's rights.
manifest "$exe" >"$ort/manifest.xml" || fail "Rechenkrok.exe has no application manifest (RT_MANIFEST, id 1)"
xmllint --noout "$ort/manifest.xml" || fail "the manifest is not well-formed XML"
im_manifest() { xmllint --xpath "string($1)" "$ort/manifest.xml"; }
[ "$(im_manifest '//*[local-name()="dpiAwareness" and namespace-uri()="http://schemas.microsoft.com/SMI/2016/WindowsSettings"]')" = PerMonitorV2 ] \
    || fail "the manifest does not ask for per-monitor DPI awareness, version 2"
[ "$(im_manifest '//*[local-name()="supportedOS" and namespace-uri()="urn:schemas-microsoft-com:compatibility.v1"]/@Id')" \
    = '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' ] || fail "the manifest does not name Windows 10 and 11"
[ "$(im_manifest '//*[local-name()="requestedExecutionLevel"]/@level')" = asInvoker ] \
    || fail "the manifest asks for more than the user's rights"
echo "PASS: Rechenkrok.exe carries its manifest: $(tr -s ' \n' ' ' <"$ort/manifest.xml" | grep -o '<dpiAwareness[^<]*</dpiAwareness>')"
(cd "$(dirname "$exe")" && exec "$WINE" Rechenkrok.exe >"$ort/ausgabe.txt" 2>&1) &
pids+=($!)

fenster() { xdotool search --onlyvisible --name "$1" | head -1; }
hauptfenster_da() { [ -n "$(fenster '^ Der Rechenkrok  Los!$')" ]; }
wait_until 120 hauptfenster_da || { cat "$ort/ausgabe.txt"; fail "no main window"; }
haupt=$(fenster '^ Der Rechenkrok  Los!$')
[ "$(xdotool getwindowname "$haupt")" = " Der Rechenkrok  Los!" ] || fail "caption"
read -r breite hoehe < <(xwininfo -id "$haupt" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
# The client area holds the controls laid out for it. Without a window
# manager nobody frames the window, and its client area comes out about as
# large as the designed outer size; the frame itself is the real-desktop
# tier's matter.
[ "$breite" -ge 290 ] && [ "$breite" -le 330 ] && [ "$hoehe" -ge 320 ] && [ "$hoehe" -le 380 ] \
    || fail "main window is ${breite}x${hoehe}"

klick() { xdotool mousemove --window "$haupt" "$1" "$2" click 1; }
# The count entry (group box at 12,232, field at 124,50 in it): one number.
klick $((12 + 124 + 20)) $((232 + 50 + 11))
xdotool windowfocus "$haupt"
xdotool key ctrl+a
xdotool type 1
# OK (at 96,86 in the group box), then the number 1 (panel at 4,232, the
# first button at 9,1 in it): 1 has no proper divisor, so it goes to the
# Krok, and with no number left the game ends with its verdict.
klick $((12 + 96 + 44)) $((232 + 86 + 12))
klick $((4 + 9 + 14)) $((232 + 1 + 12))

ende_da() { [ -n "$(fenster '^Rechenkrok$')" ]; }
wait_until 30 ende_da || fail "no end message captioned Rechenkrok"
# A picture for people, not a check: the window as drawn, once Wine has painted it.
if [ -n "$bild" ]; then
    sleep 1
    read -r x y < <(xwininfo -id "$haupt" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
    import -window root -crop "340x400+$((x - 10))+$((y - 10))" +repage "$bild"
fi
if ! $installiert; then
    echo "PASS: Rechenkrok.exe from the zip played a game to its end message"
    exit 0
fi
echo "PASS: Rechenkrok.exe as installed played a game to its end message"

# The game ended; the uninstaller runs on from a copy of itself, so the wait
# is for Wine's server, which ends a moment after the last program.
"$WINESERVER" -k
"$WINESERVER" -w
"$WINE" "$ordner/Uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller ended with status $?"
timeout 120 "$WINESERVER" -w || fail "the uninstaller did not end within 120 s"
if [ -e "$ordner" ]; then
    fail "left behind: $(find "$ordner" | head -5 | tr '\n' ' ')"
fi
[ -z "$(verknuepfung)" ] || fail "the start menu entry is left: $(verknuepfung)"
[ -z "$(eintrag HKCU InstallLocation)" ] || fail "the entry among the installed programs is left"
echo "PASS: the uninstaller removed every file, the start menu entry and the entry among the installed programs"

# For all users, as an administrator (Wine's user is one) asks for it; the
# uninstaller named in the entry removes it again.
"$WINE" "$paket" /S /AllUsers >/dev/null 2>&1 || fail "the installer for all users ended with status $?"
ordner=$(eintrag HKLM InstallLocation)
[ -n "$ordner" ] || fail "no entry among all users' installed programs"
[ -z "$(eintrag HKCU InstallLocation)" ] || fail "installed for all users, entered for the user"
case $ordner in
    'C:\Program Files\Rechenkrok') ;;
    *) fail "installed for all users into $ordner" ;;
esac
ordner=$(realpath "$("$WINE" winepath -u "$ordner" 2>/dev/null)")
[ -f "$ordner/Rechenkrok.exe" ] || fail "no Rechenkrok.exe in $ordner"
case $(verknuepfung) in
    */ProgramData/Microsoft/Windows/Start\ Menu/Programs/Der\ Rechenkrok.lnk) ;;
    *) fail "no start menu entry for all users: '$(verknuepfung)'" ;;
esac
deinstallation=$(eintrag HKLM QuietUninstallString)
[[ $deinstallation == *'Uninstall.exe" /S /AllUsers' ]] || fail "the uninstaller is called as $deinstallation"
"$WINESERVER" -w
"$WINE" "$ordner/Uninstall.exe" /S /AllUsers >/dev/null 2>&1 || fail "the uninstaller for all users ended with status $?"
timeout 120 "$WINESERVER" -w || fail "the uninstaller for all users did not end within 120 s"
[ ! -e "$ordner" ] || fail "left behind for all users: $(find "$ordner" | head -5 | tr '\n' ' ')"
[ -z "$(verknuepfung)" ] && [ -z "$(eintrag HKLM InstallLocation)" ] \
    || fail "the start menu entry or the entry for all users is left"
echo "PASS: installed for all users with /AllUsers and uninstalled again"
