#!/usr/bin/env bash
# Runs real-desktop tests again and again while two CPU-bound processes run
# beside them, as on a busy machine, and prints how often each passed.
#
#   belastet.sh BUILD_DIR RUNS CTEST_REGEX [TESTFUNCTION...]
#
# With test functions (QtTest names, data tags allowed as in "f:tag"), only
# those run in each test program. The output of every failed run is kept in
# BUILD_DIR/belastet/, named with this script's process id, so that sets run
# at once from one build keep theirs apart.
set -euo pipefail
bau=$1
runden=$2
muster=$3
shift 3
funktionen=""
[ "$#" -eq 0 ] || funktionen=$(printf '%s\n' "$@")

last=()
beenden() { [ "${#last[@]}" -eq 0 ] || kill "${last[@]}" 2>/dev/null || true; }
trap beenden EXIT
for _ in 1 2; do
    (while :; do :; done) &
    last+=($!)
done

mkdir -p "$bau/belastet"
mapfile -t tests < <(ctest --test-dir "$bau" -N -R "$muster" | sed -n 's/^ *Test *#[0-9]*: //p')
[ "${#tests[@]}" -gt 0 ] || { echo "no test matches $muster" >&2; exit 2; }
declare -A bestanden
for t in "${tests[@]}"; do bestanden[$t]=0; done
for ((r = 1; r <= runden; r++)); do
    for t in "${tests[@]}"; do
        log="$bau/belastet/$t.$$.$r.log"
        # The QtTest functions go to the test program through schreibtisch.sh.
        if KROK_TESTFUNKTIONEN="$funktionen" ctest --test-dir "$bau" -R "^$t\$" --output-on-failure \
            --timeout 300 >"$log" 2>&1; then
            bestanden[$t]=$((bestanden[$t] + 1))
            rm -f "$log"
        else
            echo "run $r: $t failed, see $log" >&2
        fi
    done
done
for t in "${tests[@]}"; do
    printf '%-40s %d of %d passed\n' "$t" "${bestanden[$t]}" "$runden"
done
