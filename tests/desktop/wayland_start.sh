#!/usr/bin/env bash
# The program started in a Wayland session (run inside weston.sh), as a
# desktop's launcher starts it:
#
#   wayland_start.sh PROGRAM
#
# With XWayland (DISPLAY set) the main window is an X window on XWayland's
# display, not a Wayland client's surface, and asks for the bound place: the
# centre of the screen at the bound outer size, by the frame the program
# knows (weston's X window manager announces none, so the design frame: 4
# pixels left, right and bottom, 23 at the top).
# Without XWayland the program is a Wayland client whose main window weston
# shows at the bound outer size.
set -euo pipefail

programm=$1
titel=' Der Rechenkrok  Los!'
aussen_b=314
aussen_h=387
# The frame the program takes where the window system names none.
rahmen_l=4
rahmen_o=23
rahmen_r=4
rahmen_u=4

fail() { echo "wayland_start: $*" >&2; exit 1; }

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/wait.sh"

if [ -n "${DISPLAY:-}" ]; then
    # What weston's X window manager is asked and does, from the start.
    weston-debug xwm-wm-x11 >"$XDG_RUNTIME_DIR/xwm.log" 2>&1 &
    xwm_pid=$!
    # The stream is live once it reports a window of a client of ours.
    xmessage -timeout 5 Marke >/dev/null 2>&1 &
    marke=$!
    marke_gemeldet() { grep -aq XCB_CREATE_NOTIFY "$XDG_RUNTIME_DIR/xwm.log"; }
    wait_until 20 marke_gemeldet || fail "weston's X window manager reported nothing within 20 s"
    kill "$marke" 2>/dev/null || true
    wait "$marke" 2>/dev/null || true
fi
"$programm" >"$XDG_RUNTIME_DIR/programm.log" 2>&1 &
pid=$!
beenden() {
    kill "$pid" ${xwm_pid:-} 2>/dev/null || true
    wait "$pid" ${xwm_pid:-} 2>/dev/null || true
}
trap beenden EXIT

# The line weston's scene graph has for the main window's view.
ansicht() { weston-debug scene-graph | grep -F "top-level window '$titel'"; }
# The view's rectangle: "position: (x, y) -> (x2, y2)" on the line after.
ansicht_rechteck() {
    weston-debug scene-graph | grep -F -A1 "top-level window '$titel'" |
        sed -n 's/.*position: (\(-\?[0-9]*\), \(-\?[0-9]*\)) -> (\(-\?[0-9]*\), \(-\?[0-9]*\)).*/\1 \2 \3 \4/p'
}
lebt() { kill -0 "$pid" 2>/dev/null || fail "the program ended: $(cat "$XDG_RUNTIME_DIR/programm.log")"; }

if [ -n "${DISPLAY:-}" ]; then
    x_fenster() { xdotool search --all --onlyvisible --pid "$pid" --name "^$titel\$" | head -n1 | grep .; }
    wait_until 20 x_fenster || { lebt; fail "no main window on XWayland's display $DISPLAY within 20 s"; }
    id=$(x_fenster)
    wait_until 10 ansicht || fail "weston shows no view of the main window"
    # A Wayland client's view carries its own process; an X window's view
    # carries XWayland's.
    if ansicht | grep -q "PID $pid,"; then
        fail "the main window is a Wayland surface of the program: $(ansicht)"
    fi

    read -r breite hoehe < <(xwininfo -root | sed -n 's/.*Width: \([0-9]*\)/\1/p; s/.*Height: \([0-9]*\)/\1/p' | paste -sd' ')
    links=$(( (breite - aussen_b) / 2 ))
    oben=$(( (hoehe - aussen_h) / 2 ))
    gewollt="$((links + rahmen_l)),$((oben + rahmen_o)) @ $((aussen_b - rahmen_l - rahmen_r))x$((aussen_h - rahmen_o - rahmen_u))"
    # The place and size the window manager was last asked for before it
    # mapped the window. (weston's X window manager takes none of them: it
    # shows a new window where the window was created, and keeps the X
    # frame at its own place.)
    gemappt() { grep -aq "XCB_MAP_REQUEST (window $id," "$XDG_RUNTIME_DIR/xwm.log"; }
    wait_until 10 gemappt || fail "weston's X window manager reported no map request of $id: $(cat "$XDG_RUNTIME_DIR/xwm.log")"
    gefragt=$(sed -n "/XCB_MAP_REQUEST (window $id,/q; s/.*XCB_CONFIGURE_REQUEST (window $id) //p" "$XDG_RUNTIME_DIR/xwm.log" | tail -n1)
    [ "$gefragt" = "$gewollt" ] ||
        fail "the main window asked for $gefragt, not the centre at the bound size ($gewollt)"
    echo "XWayland $DISPLAY: main window $id asked for $gefragt before it was mapped"
    echo "weston: $(ansicht | sed 's/^\s*//')"
else
    eigene_ansicht() { ansicht | grep -q "role xdg_toplevel, PID $pid,"; }
    wait_until 20 eigene_ansicht || { lebt; fail "weston shows no main window of the program within 20 s: $(weston-debug scene-graph)"; }
    # Its first frame is committed once the view has its full size.
    volle_groesse() {
        local x y x2 y2
        read -r x y x2 y2 < <(ansicht_rechteck)
        [ $((x2 - x)) -eq "$aussen_b" ] && [ $((y2 - y)) -eq "$aussen_h" ]
    }
    wait_until 10 volle_groesse || fail "the main window is not ${aussen_b}x${aussen_h}: $(ansicht_rechteck)"
    lebt
    echo "Wayland: $(ansicht | sed 's/^\s*//'), $(ansicht_rechteck)"
fi
