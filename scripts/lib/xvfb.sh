# The private X display for everything that makes windows without a desktop
# of its own: one Xvfb, on a display number it chooses. Sourced, not run.

# start_xvfb LOG [OPTION...]: starts Xvfb with a 1280x1024 screen of 24 bits,
# no TCP listener and the given options, its output in LOG. Xvfb picks a
# free display itself (-displayfd) and writes its number once it accepts
# clients, so there is no number to guess and no race with another display;
# the wait for it is bounded at 20 s. Exports DISPLAY and sets XVFB_PID, the
# server's process, which the caller ends on exit (also when the start
# fails). On failure it says so with Xvfb's log, on standard error.
start_xvfb() {
    local log=$1
    shift
    local number_fd number
    # A pipe both ends of which this shell holds: Xvfb writes the number
    # into it, the read below waits for that write.
    exec {number_fd}<> <(:)
    Xvfb -displayfd "$number_fd" -screen 0 1280x1024x24 -nolisten tcp "$@" >"$log" 2>&1 &
    XVFB_PID=$!
    if ! read -rt 20 -u "$number_fd" number; then
        exec {number_fd}<&-
        echo "Xvfb did not start within 20 s: $(cat "$log")" >&2
        return 1
    fi
    exec {number_fd}<&-
    export DISPLAY=":$number"
}
