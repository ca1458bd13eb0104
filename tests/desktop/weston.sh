#!/usr/bin/env bash
# Runs a command in a Wayland session of its own: a headless weston, started
# and stopped here, optionally with XWayland.
#
#   weston.sh [--xwayland] COMMAND [ARGS...]
#
# The command sees the session as a desktop's programs see it:
# WAYLAND_DISPLAY and XDG_SESSION_TYPE=wayland, and DISPLAY when XWayland
# runs (unset otherwise); QT_QPA_PLATFORM is unset, so the program makes its
# own choice. XDG_RUNTIME_DIR is the session's own folder. weston runs with
# its debug interface, so `weston-debug scene-graph` lists what it shows.
# The command's exit status is this script's.
set -euo pipefail

xwayland=()
if [ "${1:-}" = --xwayland ]; then
    xwayland=(--xwayland)
    shift
fi

fail() { echo "weston.sh: $*" >&2; exit 3; }

# weston announces its readiness only in its log: wait_until looks again every
# 50 ms.
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/wait.sh"

ordner=$(mktemp -d)
chmod 700 "$ordner"
weston_pid=
beendet() { ! kill -0 "$1"; }
aufraeumen() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait_until 5 beendet "$weston_pid" || true
        kill -9 "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$ordner"
}
trap aufraeumen EXIT

export XDG_RUNTIME_DIR=$ordner
export HOME=$ordner
export WAYLAND_DISPLAY=wayland-krok
export XDG_SESSION_TYPE=wayland
unset DISPLAY QT_QPA_PLATFORM
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --width=1280 --height=1024 \
    --idle-time=0 --debug "${xwayland[@]}" >"$ordner/weston.log" 2>&1 &
weston_pid=$!

# The desktop shell is up once weston has launched its helper client; only
# then does the debug interface answer with a scene that has an output.
bereit() { weston-debug scene-graph | grep -q 'Output 0'; }
wait_until 20 bereit || fail "weston did not start within 20 s: $(cat "$ordner/weston.log")"

if [ "${#xwayland[@]}" -gt 0 ]; then
    # weston opens the X display's socket itself and starts XWayland on the
    # first X client; the number is in its log.
    x_display() { grep -o 'xserver listening on display :[0-9]*' "$ordner/weston.log"; }
    wait_until 20 x_display || fail "weston opened no X display within 20 s: $(cat "$ordner/weston.log")"
    DISPLAY=$(x_display | grep -o ':[0-9]*$')
    export DISPLAY
fi

set +e
"$@"
status=$?
set -e
if [ "$status" -ne 0 ]; then
    echo "--- weston's log ---" >&2
    cat "$ordner/weston.log" >&2
fi
exit "$status"
