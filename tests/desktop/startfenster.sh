#!/usr/bin/env bash
# The program started as a desktop's launcher starts it from its desktop
# entry (run inside schreibtisch.sh): with a startup notification id, since
# the entry has StartupNotify=true. Checks that the main window settles at
# its outer size, that its class is the entry's StartupWMClass (task bars
# link window and entry by it), that its icon is, pixel for pixel, the one
# the entry names in the icon theme, and that the program ends the startup
# notification once its window shows.
#
#   startfenster.sh DESKTOP-ENTRY PROGRAM ICON-FOLDER
#
# ICON-FOLDER holds the hicolor theme with the entry's icon.
set -euo pipefail
eintrag=$1
programm=$2
icons=$3
aussen="314x387"

fail() { echo "startfenster: $*" >&2; exit 1; }

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/wait.sh"

klasse_soll=$(sed -n 's/^StartupWMClass=//p' "$eintrag")
[ -n "$klasse_soll" ] || fail "$eintrag has no StartupWMClass"
grep -qx 'StartupNotify=true' "$eintrag" || fail "$eintrag has no StartupNotify=true"
icon_name=$(sed -n 's/^Icon=//p' "$eintrag")

ordner=$(mktemp -d)
pid=
xev_pid=
aufraeumen() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$xev_pid" ] || kill "$xev_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$ordner"
}
trap aufraeumen EXIT

# Startup notification messages go to the root window, to every client
# listening for its property changes, as launchers and task bars do.
xev -root -event property >"$ordner/wurzel.txt" 2>&1 &
xev_pid=$!
# xev listens once a property change of the root reaches it; until then the
# change is made again.
xev_hoert() {
    xprop -root -f _KROK_STARTFENSTER 8s -set _KROK_STARTFENSTER "$SECONDS"
    grep -q _KROK_STARTFENSTER "$ordner/wurzel.txt"
}
wait_until 10 xev_hoert || fail "xev does not listen on the root window"

id_start="rechenkrok-startfenster-$$_TIME0"
DESKTOP_STARTUP_ID=$id_start "$programm" >"$ordner/programm.txt" 2>&1 &
pid=$!

# The main window, measured until it stands at its outer size or 20 s pass:
# the client area from xwininfo, the frame from _NET_FRAME_EXTENTS.
ist="no window"
fenster=
gemessen() {
    kill -0 "$pid" || fail "the program ended: $(cat "$ordner/programm.txt")"
    fenster=$(xdotool search --pid "$pid" --name "Der Rechenkrok" | head -1)
    [ -n "$fenster" ] || return 1
    local info props b h l r o u
    info=$(xwininfo -id "$fenster")
    props=$(xprop -id "$fenster" _NET_FRAME_EXTENTS)
    read -r b h < <(awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w, h}' <<<"$info")
    read -r l r o u < <(sed -n 's/^_NET_FRAME_EXTENTS(CARDINAL) = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p' <<<"$props") || return 1
    [ -n "${l:-}" ] || return 1
    grep -q 'Map State: IsViewable' <<<"$info" || return 1
    ist="$((b + l + r))x$((h + o + u))"
    [ "$ist" = "$aussen" ]
}
wait_until 20 gemessen || fail "the main window is $ist, not $aussen"

# WM_CLASS(STRING) = "instance", "class"
klasse=$(xprop -id "$fenster" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
[ "$klasse" = "$klasse_soll" ] || fail "the window's class is '$klasse', the entry's StartupWMClass '$klasse_soll'"

# The icon: _NET_WM_ICON holds width, height and the ARGB pixels of each
# size the program gives; the first must be the theme's icon of that size.
xprop -id "$fenster" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr -d ' ' | tr ',' '\n' >"$ordner/icon.txt"
{ read -r icon_b; read -r icon_h; } <"$ordner/icon.txt"
png=$icons/hicolor/${icon_b}x${icon_h}/apps/$icon_name.png
[ -f "$png" ] || fail "the window's icon is ${icon_b}x${icon_h}; the theme has no $icon_name of that size"
"$(dirname "$0")/png_argb.pl" "$png" >"$ordner/png.txt"
head -n "$((2 + icon_b * icon_h))" "$ordner/icon.txt" | cmp -s - "$ordner/png.txt" \
    || fail "the window's ${icon_b}x${icon_h} icon is not $png"

# The program ends the startup notification: a message of type
# _NET_STARTUP_INFO_BEGIN from it on the root window ("remove: ID=...").
wait_until 10 grep -q '_NET_STARTUP_INFO_BEGIN' "$ordner/wurzel.txt" \
    || fail "no startup notification message after the main window showed"

echo "main window $ist, class $klasse, icon $icon_name (${icon_b}x${icon_h}), startup notification ended"
