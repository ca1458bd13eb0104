#!/usr/bin/env bash
# Runs a command on a real X desktop of its own: a private Xvfb display with
# the given window manager, started and stopped here.
#
#   schreibtisch.sh [--sofort] WM COMMAND [ARGS...]
#
# WM is openbox, icewm, xfwm4, fluxbox, metacity, mutter, mutter-buttons or
# kwin, or "none" for a bare display. The command sees DISPLAY and KROK_WM;
# its exit status is this script's. Every wait here waits for an event of
# the X server (the display number written by Xvfb, the window manager's
# check window) with a bounded timeout. With
# --sofort the command starts right after the window manager, which may not
# have taken over the display yet, as in a session's autostart. With
# KROK_XFT_DPI set, the display's resources say that Xft.dpi, as a desktop
# scaled in its settings does.
set -euo pipefail

sofort=false
if [ "$1" = --sofort ]; then
    sofort=true
    shift
fi
wm=$1
shift

fail() { echo "schreibtisch: $*" >&2; exit 3; }

# Nothing announces the window manager's readiness to an outsider:
# wait_until looks again every 50 ms. The display is the one Xvfb starter's.
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/wait.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"

ordner=$(mktemp -d)
XVFB_PID=
wm_pid=
# Stops a process with the group it leads (the window manager's helpers:
# xfwm4's session bus and settings daemon), and kills them if they are
# still there after 2 s (fluxbox sometimes ignores the request while it is
# starting).
beendet() { ! kill -0 "$1"; }
beenden() {
    [ -n "$1" ] || return 0
    kill -- "-$1" 2>/dev/null || kill "$1" 2>/dev/null || return 0
    wait_until 2 beendet "$1" || true
    kill -9 -- "-$1" 2>/dev/null || kill -9 "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
aufraeumen() {
    beenden "$wm_pid"
    beenden "$XVFB_PID"
    rm -rf "$ordner"
}
trap aufraeumen EXIT

# With -noreset the server keeps its state when its last client leaves:
# the resources xrdb sets below outlast xrdb.
start_xvfb "$ordner/xvfb.log" -noreset || fail "no display of its own"
export KROK_WM=$wm
if [ -n "${KROK_XFT_DPI:-}" ]; then
    echo "Xft.dpi: $KROK_XFT_DPI" | xrdb -nocpp -merge - || fail "xrdb could not set Xft.dpi"
fi

# A window manager is ready once it has taken over the root window and
# announced itself through its check window.
wm_bereit() {
    local check
    check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*') || return 1
    xprop -id "$check" -notype _NET_WM_NAME >/dev/null 2>&1
}

export HOME="$ordner"   # window managers write their settings there
case $wm in
    none) ;;
    openbox) openbox --sm-disable >"$ordner/wm.log" 2>&1 & wm_pid=$! ;;
    icewm) icewm >"$ordner/wm.log" 2>&1 & wm_pid=$! ;;
    xfwm4)
        # xfwm4 reads its settings through Xfconf, which needs a session bus.
        setsid dbus-run-session -- xfwm4 --compositor=off --sm-client-disable >"$ordner/wm.log" 2>&1 &
        wm_pid=$! ;;
    metacity)
        setsid dbus-run-session -- metacity --replace --sm-disable --no-composite >"$ordner/wm.log" 2>&1 &
        wm_pid=$! ;;
    mutter | mutter-buttons)
        # GNOME's window manager, as GNOME on X11 runs it (without the shell);
        # mutter-buttons with the minimise and maximise buttons that GNOME's
        # settings can switch on, from a settings file of its own.
        if [ "$wm" = mutter-buttons ]; then
            mkdir -p "$HOME/.config/glib-2.0/settings"
            printf "[org/gnome/desktop/wm/preferences]\nbutton-layout=':minimize,maximize,close'\n" \
                >"$HOME/.config/glib-2.0/settings/keyfile"
            export GSETTINGS_BACKEND=keyfile
        fi
        setsid dbus-run-session -- mutter --x11 --replace --sm-disable >"$ordner/wm.log" 2>&1 &
        wm_pid=$! ;;
    kwin)
        # KDE Plasma's, with its Breeze frame; compositing needs OpenGL, which
        # the virtual display lacks.
        mkdir -p "$HOME/.config"
        printf '[org.kde.kdecoration2]\nlibrary=org.kde.breeze\ntheme=Breeze\n[Compositing]\nEnabled=false\n' \
            >"$HOME/.config/kwinrc"
        KWIN_COMPOSE=N setsid dbus-run-session -- kwin_x11 --replace >"$ordner/wm.log" 2>&1 &
        wm_pid=$! ;;
    fluxbox)
        # Without a program to set the background, the style's background
        # opens an error window that takes the focus; no background, then.
        mkdir -p "$HOME/.fluxbox"
        echo "background: none" >"$HOME/.fluxbox/overlay"
        fluxbox >"$ordner/wm.log" 2>&1 & wm_pid=$! ;;
    *) fail "unknown window manager $wm" ;;
esac
if [ "$wm" != none ] && ! $sofort; then
    wait_until 20 wm_bereit || fail "$wm did not take over the display within 20 s: $(cat "$ordner/wm.log")"
fi
if [ "$wm" = xfwm4 ] && ! $sofort; then
    # xfwm4 announces itself, then takes the input focus (at the server's
    # time), and focuses each new window with the time of the last event it
    # saw. A window mapped before it has seen an event after that focus gets
    # none: the server ignores a focus request older than the last focus
    # change. Once xfwm4 has the focus, a property change on the root gives
    # it such an event, and the desktop is settled.
    xfwm4_fokus() {
        local check
        check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -o '0x[0-9a-f]*')
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$((check))" ]
    }
    wait_until 20 xfwm4_fokus || fail "xfwm4 did not take the focus within 20 s: $(cat "$ordner/wm.log")"
    xprop -root -f _KROK_SCHREIBTISCH 8s -set _KROK_SCHREIBTISCH bereit
fi

# belastet.sh picks test functions of the test program, one a line.
extra=()
if [ -n "${KROK_TESTFUNKTIONEN:-}" ]; then
    mapfile -t extra <<<"$KROK_TESTFUNKTIONEN"
fi
set +e
"$@" "${extra[@]}"
status=$?
set -e
exit "$status"
