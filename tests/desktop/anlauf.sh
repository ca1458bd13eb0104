#!/usr/bin/env bash
# Starts the game again and again while the window manager is still starting
# (as a session's autostart does), each time on a new display, and checks
# that the main window settles centred at its outer size with its minimum.
#
#   anlauf.sh PROGRAM WM ROUNDS
set -euo pipefail
programm=$1
wm=$2
runden=${3:-8}
hier=$(cd "$(dirname "$0")" && pwd)

# One start, run inside schreibtisch.sh --sofort: the program is started
# $1 seconds after the window manager (the delay is what is tested, not a
# wait), then the window is measured until it stands right or 10 s pass.
if [ "${1:-}" = --einmal ]; then
    verzug=$2
    programm=$3
    sleep "$verzug"
    "$programm" >/dev/null 2>&1 &
    pid=$!
    trap 'kill $pid 2>/dev/null || true' EXIT
    read -r breite hoehe < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
    soll="314x387+$(((breite - 314) / 2))+$(((hoehe - 387) / 2)) min 313x353"
    ende=$((SECONDS + 10))
    ist="no window"
    while [ "$SECONDS" -lt "$ende" ]; do
        id=$(xdotool search --pid "$pid" --name "Der Rechenkrok" 2>/dev/null | head -1) || true
        if [ -n "$id" ]; then
            info=$(xwininfo -id "$id")
            props=$(xprop -id "$id" _NET_FRAME_EXTENTS WM_NORMAL_HINTS)
            read -r x y b h < <(awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                                     /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}' <<<"$info")
            read -r l r o u < <(sed -n 's/^_NET_FRAME_EXTENTS(CARDINAL) = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p' <<<"$props") || true
            read -r mb mh < <(sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p' <<<"$props") || true
            if [ -n "${l:-}" ] && [ -n "${mb:-}" ]; then
                ist="$((b + l + r))x$((h + o + u))+$((x - l))+$((y - o)) min $((mb + l + r))x$((mh + o + u))"
                [ "$ist" = "$soll" ] && exit 0
            fi
        fi
        sleep 0.05
    done
    # openbox, when a window is mapped at the moment it takes over the
    # display, now and then never manages it: the window stays unmapped.
    # That happens to any program (xmessage as well), so it is counted apart.
    if [ -n "${id:-}" ] && xwininfo -id "$id" | grep -q 'Map State: IsUnMapped' &&
        ! xprop -id "$id" WM_STATE | grep -q '='; then
        echo "started ${verzug}s after $KROK_WM: the window manager never took the window" >&2
        exit 2
    fi
    echo "started ${verzug}s after $KROK_WM: $ist, not $soll" >&2
    exit 1
fi

fehler=0
verloren=0
for ((i = 0; i < runden; i++)); do
    verzug=$(printf '0.%d' $(((i * 7) % 8)))   # 0.0 to 0.7 s, in a fixed spread
    status=0
    "$hier/schreibtisch.sh" --sofort "$wm" "$0" --einmal "$verzug" "$programm" || status=$?
    case $status in
        0) ;;
        2) verloren=$((verloren + 1)) ;;
        *) fehler=$((fehler + 1)) ;;
    esac
done
gemessen=$((runden - verloren))
echo "$wm: $((gemessen - fehler)) of $gemessen starts settled right ($verloren windows never taken by the window manager)"
# Most starts must be measured for the run to say anything.
[ "$fehler" -eq 0 ] && [ $((2 * gemessen)) -ge "$runden" ]
