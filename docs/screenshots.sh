#!/usr/bin/env bash
# Takes the README's screenshots of the real program under Xvfb with openbox.
# Needs: xvfb openbox xdotool imagemagick x11-utils. Run from the repository
# after building (build/Rechenkrok).
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs
. scripts/lib/xvfb.sh
log=$(mktemp)
game='' wm='' XVFB_PID=''
trap 'kill $game $wm $XVFB_PID 2>/dev/null || true; rm -f "$log"' EXIT
start_xvfb "$log"
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
build/Rechenkrok >/dev/null 2>&1 &
game=$!
sleep 2

window() { xdotool search --name "$1" | tail -1; }
corner() { xwininfo -id "$1" | awk -v k="$2" '$0 ~ "Absolute upper-left " k {print $4}'; }
# The window with its frame, as a person sees it.
shoot() { import -window root -crop "$3x$4+$1+$2" +repage "$5"; }

main=$(window "Der Rechenkrok")
x=$(corner "$main" X)
y=$(corner "$main" Y)
# Outer frame of openbox: 1 pixel at the sides, 20 on top, 5 below.
shoot $((x - 1)) $((y - 20)) 314 387 "$out/main-window.png"

click() {
    local k=$1 c=$(( ($1 - 1) % 10 )) r=$(( ($1 - 1) / 10 ))
    xdotool mousemove $((x + 4 + 9 + 28 * c + 14)) $((y + 234 + 1 + 24 * r + 12)) click 1
    sleep 0.3
}
xdotool key --window "$main" Return
sleep 0.5
for k in 13 8 9 10; do click "$k"; done
shoot $((x - 1)) $((y - 20)) 314 387 "$out/game-in-progress.png"
for k in 12 14 11; do click "$k"; done
sleep 0.5
shoot $((x - 1)) $((y - 20)) 400 400 "$out/game-over.png"
xdotool key Escape
sleep 0.3

# Both windows side by side: the rules window moved beside the main window.
xdotool mousemove $((x + 150)) $((y + 15)) click 1
sleep 0.8
rules=$(window "^ Regeln$")
xdotool windowmove "$rules" $((x + 320)) $((y - 20))
sleep 0.3
# The window manager may place the client below the asked corner; line the frames up.
ry=$(corner "$rules" Y)
xdotool windowmove "$rules" $((x + 320)) $((y - 20 + y - ry))
sleep 0.5
shoot $((x - 1)) $((y - 20)) 760 387 "$out/both-windows.png"
echo "screenshots written to $out/"
