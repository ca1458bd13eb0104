# bis SECONDS COMMAND [ARGS...]: waits until COMMAND succeeds, polled every
# 50 ms, and fails once SECONDS have passed without. For what announces
# itself to no outsider (a window manager taking over, a window mapped), so
# it can only be looked at again. COMMAND's output is discarded.
# Sourced, not run.
bis() {
    local timeout=$1
    shift
    local ende=$((SECONDS + timeout))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$ende" ] || return 1
        sleep 0.05
    done
}
