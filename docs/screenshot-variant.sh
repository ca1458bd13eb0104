#!/usr/bin/env bash
# Takes a screenshot of the main window in a game (14 numbers, moves on 13, 8,
# 9 and 10) on the display it is started on, with its frame as the window
# manager draws it. Run inside tests/desktop/schreibtisch.sh, with the
# environment of the desktop to show (a GTK theme, a scale):
#
#   tests/desktop/schreibtisch.sh openbox env GTK_THEME=Adwaita:dark \
#       QT_QPA_PLATFORMTHEME=gtk3 docs/screenshot-variant.sh OUT.png [SCALE]
#
# SCALE is the device pixels per logical pixel (1 unless given).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1
scale=${2:-1}

. scripts/lib/wait.sh
zu_spaet() { echo "screenshot-variant: timed out: $*" >&2; exit 1; }

build/Rechenkrok >/dev/null 2>&1 &
game=$!
trap 'kill $game 2>/dev/null || true' EXIT

main_window() { xdotool search --onlyvisible --pid "$game" --name "Der Rechenkrok" | head -n1 | grep .; }
wait_until 20 main_window || zu_spaet main_window
main=$(main_window)
active() { [ "$(xdotool getactivewindow)" = "$main" ]; }
framed() { xprop -id "$main" _NET_FRAME_EXTENTS | grep -q '= '; }
wait_until 20 active || zu_spaet active
wait_until 20 framed || zu_spaet framed

corner() { xwininfo -id "$main" | awk -v k="$1" '$0 ~ "Absolute upper-left " k {print $4}'; }
size() { xwininfo -id "$main" | awk -v k="$1" '$1 == k ":" {print $2}'; }
# left, right, top, bottom
read -r fl fr ft fb < <(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')

# A device pixel position for a logical one.
px() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }

xdotool key --window "$main" Return
x=$(corner X)
y=$(corner Y)
for k in 13 8 9 10; do
    c=$(( (k - 1) % 10 ))
    r=$(( (k - 1) / 10 ))
    xdotool mousemove $((x + $(px $((4 + 9 + 28 * c + 14))))) $((y + $(px $((234 + 1 + 24 * r + 12))))) click 1
done
# Time to draw the four moves; the picture is looked at before it is kept.
sleep 1
w=$(size Width)
h=$(size Height)
import -window root -crop "$((w + fl + fr))x$((h + ft + fb))+$((x - fl))+$((y - ft))" +repage "$out"
echo "$out: $((w + fl + fr))x$((h + ft + fb)) at $((x - fl)),$((y - ft))"
