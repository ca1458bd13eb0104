# Building the project with CMake: everything with its tests, the game
# alone (with its progress on one line), and the Windows cross-build.
# Sourced, not run; ROOT names the repository.

# build_all [FOLDER [CMAKE OPTION...]]: configures and builds everything,
# the tests too, into FOLDER (build/ unless given).
build_all() {
    local folder=${1:-$ROOT/build}
    shift || true
    cmake -S "$ROOT" -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON "$@" >/dev/null
    cmake --build "$folder" --parallel "$(nproc)"
}

# build_game [TARGET...]: configures build/ without the tests and builds
# only the given targets (the game unless named).
build_game() {
    local folder=$ROOT/build
    cmake -S "$ROOT" -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$folder" --parallel "$(nproc)" --target "${@:-Rechenkrok}"
}

# build_game_showing_progress LOG: build_game, its whole output into LOG,
# and on the terminal only the build's percentage on one line. Where the
# build fails, LOG's last lines go to standard error and it fails.
build_game_showing_progress() {
    local log=$1
    mkdir -p "$(dirname "$log")"
    : >"$log"
    printf 'Building the game…'
    if ! build_game 2>&1 | show_build_progress "$log"; then
        printf '\n'
        tail -n 40 "$log" >&2
        echo "The build failed; its whole output is in $log." >&2
        return 1
    fi
    printf '\rBuilding the game… done\n'
}

# show_build_progress LOG: reads a build's output, appends it to LOG and
# shows the build's own percentage on one line: the highest so far, since
# the parallel jobs report out of order.
show_build_progress() {
    local log=$1 line highest=0
    while IFS= read -r line; do
        printf '%s\n' "$line" >>"$log"
        if [[ $line =~ ^\[\ *([0-9]+)%\] ]] && [ "${BASH_REMATCH[1]}" -gt "$highest" ]; then
            highest=${BASH_REMATCH[1]}
            printf '\rBuilding the game… %3s%%' "$highest"
        fi
    done
}

# set_windows_options: WINDOWS_OPTIONS, how the game is configured for
# Windows, against the cached Qt and GoogleTest (QT_WIN, GTEST_WIN, from
# windows-cache.sh) with the host's Qt tools. The build and the
# reproducibility check of its packages share them.
set_windows_options() {
    WINDOWS_OPTIONS=(
        -DCMAKE_BUILD_TYPE=RelWithDebInfo
        -DCMAKE_TOOLCHAIN_FILE="$QT_WIN/lib/cmake/Qt6/qt.toolchain.cmake"
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$WINDOWS_TOOLCHAIN"
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$MULTIARCH/cmake"
        -DQT_ADDITIONAL_PACKAGES_PREFIX_PATH="$GTEST_WIN"
        -DKROK_QT_SOURCE="qt6-base=$QT_PACKAGE_VERSION"
        -DKROK_QT_PATCH="$QT_PATCH"
    )
}

# build_for_windows FOLDER: configures and builds the game and its tests for
# Windows into FOLDER (WINDOWS_OPTIONS); the window tests run on the
# offscreen platform.
build_for_windows() {
    local folder=$1
    set_windows_options
    cmake -G Ninja -S "$ROOT" -B "$folder" "${WINDOWS_OPTIONS[@]}" -DKROK_TEST_PLATFORM=offscreen >/dev/null
    cmake --build "$folder" --parallel "$JOBS"
}
