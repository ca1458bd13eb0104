# The poller for what announces itself to no outsider (a window manager
# taking over, a window mapped): wait_until looks again every 50 ms, for a
# bounded time. Sourced, not run.

# wait_until SECONDS COMMAND [ARGS...]: waits until COMMAND succeeds, and
# fails once SECONDS have passed without. COMMAND's output is discarded.
wait_until() {
    local timeout=$1
    shift
    local end=$((SECONDS + timeout))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.05
    done
}
