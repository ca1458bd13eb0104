# Shared by the reproducibility checks of the Debian and the Windows
# packages: the two sets of build conditions and the comparison. Sourced,
# not run.

fail() { echo "FAIL: $*"; exit 1; }

# release_time_from SOURCE-FOLDER: exports SOURCE_DATE_EPOCH as the
# scripts do (scripts/lib/release.sh): as given, else the last commit's
# time; fails, saying why, where neither is there.
release_time_from() {
    ROOT=$1
    . "$ROOT/scripts/lib/release.sh"
    export_release_time || fail "no release time for $ROOT"
    echo "release time: $SOURCE_DATE_EPOCH"
}

# make_build_folders: `work` on the disk the test runs from and `volatile`
# on tmpfs, both removed on exit.
make_build_folders() {
    work=$(mktemp -d)
    volatile=$(mktemp -d /dev/shm/rechenkrok-repro.XXXXXX)
    trap 'rm -rf "$work" "$volatile"' EXIT
}

# copy_sources FROM TO [DATE]: the files git tracks, as they are in the
# working tree, dated DATE (touch -d) where it is given.
copy_sources() {
    local from=$1 to=$2
    mkdir -p "$to"
    git -C "$from" ls-files -z | tar -C "$from" --null -T - -cf - | tar -C "$to" -xf -
    [ -z "${3:-}" ] || find "$to" -exec touch -d "$3" {} +
}

# run_logged LOG COMMAND...: runs COMMAND with its output appended to LOG,
# shown when it fails.
run_logged() {
    local log=$1
    shift
    "$@" >>"$log" 2>&1 || { tail -60 "$log"; fail "$*"; }
}

# The two builds' conditions, each set in the shell that builds.
conditions_a() {
    umask 0022
    export TZ=UTC LC_ALL=C
}
conditions_b() {
    umask 0002
    export TZ=Pacific/Kiritimati
    if locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
        export LC_ALL=de_DE.UTF-8
    else
        export LC_ALL=C.UTF-8
    fi
}

# same_package A B: A and B are one file each and bit-identical; otherwise
# diffoscope's account of the difference, and the check fails.
same_package() {
    [ "$#" -eq 2 ] && [ -f "$1" ] && [ -f "$2" ] || fail "not one package from each build: $*"
    echo "built on $(stat -f -c %T "$1") and on $(stat -f -c %T "$2")"
    sha256sum "$1" "$2"
    cmp -s "$1" "$2" && { echo "bit-identical: $(basename "$1")"; return 0; }
    diffoscope --text - --max-text-report-size 200000 "$1" "$2" || true
    fail "$(basename "$1") differs between the two builds"
}
