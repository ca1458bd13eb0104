# How a script runs its steps: what is undone on exit, and how long a step
# took. Sourced, not run.

# at_exit COMMAND: COMMAND (one string, as for eval) runs when the script
# exits, however it exits, after those given before; its output and failure
# are ignored, so that every one runs.
AT_EXIT=()
at_exit() {
    if [ "${#AT_EXIT[@]}" -eq 0 ]; then
        trap run_at_exit EXIT
    fi
    AT_EXIT+=("$1")
}
run_at_exit() {
    local command
    for command in "${AT_EXIT[@]}"; do
        eval "$command" >/dev/null 2>&1 || true
    done
}

# start_timer, then report_time WHAT: prints "WHAT in N s", the seconds
# since start_timer.
start_timer() {
    TIMER_START=$SECONDS
}
report_time() {
    echo "$1 in $((SECONDS - TIMER_START)) s"
}
