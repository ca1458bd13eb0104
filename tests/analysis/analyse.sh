#!/usr/bin/env bash
# Runs one of the ecosystem's analysers over the program's own code (game/,
# platform/, ui/, tools/ and the program's entry; not the tests), with the
# build's compile commands, and fails on any finding.
#
#   analyse.sh clang-tidy|clazy SOURCE_DIR BUILD_DIR
#
# clang-tidy runs the checks of SOURCE_DIR/.clang-tidy. clazy, Qt's own
# checker, runs its level 1, without the checks that only misfire here:
# - qproperty-without-notify: the controls' properties are there for the
#   form descriptions, which set them once; nothing binds to them;
# - connect-non-signal: clazy 1.11 cannot resolve Qt 6's connect to a
#   member function and reports an internal error instead.
# The build compiles with GCC, whose -Wconversion leaves out sign
# conversions; clang's includes them, so they are left out here too, and
# the build's -Werror is no finding of an analyser.
set -euo pipefail
tool=$1
src_dir=$(cd "$2" && pwd)
build_dir=$(cd "$3" && pwd)
commands=$build_dir/compile_commands.json
[ -f "$commands" ] || { echo "no $commands: configure with CMAKE_EXPORT_COMPILE_COMMANDS" >&2; exit 1; }
jobs=$(nproc)
own="^$src_dir/(game|platform|ui|tools)/.*\\.cpp\$|^$src_dir/rechenkrok\\.cpp\$"
mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$commands" | grep -E "$own" | sort -u)
[ "${#files[@]}" -gt 0 ] || { echo "no source of the program in $commands" >&2; exit 1; }
extra=(-Wno-error -Wno-sign-conversion)

case $tool in
    clang-tidy)
        command -v run-clang-tidy >/dev/null || { echo "run-clang-tidy is missing (package clang-tidy)" >&2; exit 1; }
        output=$(run-clang-tidy -p "$build_dir" -j "$jobs" -quiet \
            -header-filter="^$src_dir/(game|platform|ui|tools)/" \
            "${extra[@]/#/-extra-arg=}" "${files[@]}" 2>&1) || status=$?
        ;;
    clazy)
        command -v clazy-standalone >/dev/null || { echo "clazy-standalone is missing (package clazy)" >&2; exit 1; }
        output=$(printf '%s\n' "${files[@]}" | xargs -P "$jobs" -n 1 clazy-standalone -p "$build_dir" \
            --checks=level1,no-qproperty-without-notify,no-connect-non-signal \
            "${extra[@]/#/--extra-arg=}" 2>&1) || status=$?
        ;;
    *) echo "unknown analyser $tool" >&2; exit 2 ;;
esac
findings=$(grep -E '(warning|error):' <<<"$output" || true)
if [ -n "$findings" ] || [ "${status:-0}" -ne 0 ]; then
    printf '%s\n' "$output"
    echo "$tool: findings in the program's code (status ${status:-0})" >&2
    exit 1
fi
echo "$tool: ${#files[@]} files, no finding"
