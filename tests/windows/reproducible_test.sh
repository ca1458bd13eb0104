#!/usr/bin/env bash
# The Windows zip and installer are reproducible: the same sources, built
# twice under different conditions, give bit-identical packages. The two
# builds differ as the Debian package's do (tests/package/reproducible.sh):
# path lengths, the source files' dates, the time, umask, time zone, locale
# and the file system the packages are staged on. Run by scripts/windows
# with Wine set up for the build's own tools, and with the options it
# configures the Windows build with.
#
#   tests/windows/reproducible_test.sh SOURCE-FOLDER CMAKE-OPTION...
set -euo pipefail
source_dir=$(cd "$1" && pwd)
shift
. "$(dirname "$0")/../package/reproducible.sh"
release_time_from "$source_dir"
make_build_folders

# build_packages FOLDER STAGING DATE CMAKE-OPTION...: copies the sources into
# FOLDER, dated DATE, builds the game there without its tests, and stages
# and writes the zip and the installer in STAGING.
build_packages() {
    local folder=$1 staging=$2 date=$3
    shift 3
    copy_sources "$source_dir" "$folder" "$date"
    run_logged "$folder.log" cmake -G Ninja -S "$folder" -B "$folder/build" "$@" -DBUILD_TESTING=OFF
    run_logged "$folder.log" cmake --build "$folder/build" --parallel "$(nproc)"
    # Packed as the build folder says, whatever the environment holds.
    local generator
    for generator in ZIP NSIS; do
        run_logged "$folder.log" env -u SOURCE_DATE_EPOCH \
            cpack -G "$generator" --config "$folder/build/CPackConfig.cmake" -B "$staging"
    done
}

(conditions_a && build_packages "$work/a" "$work/a-staging" 2000-01-01 "$@")
(conditions_b && build_packages "$volatile/a-longer-folder-name/b" "$volatile/b-staging" now "$@")
same_package "$work"/a-staging/*.zip "$volatile"/b-staging/*.zip
same_package "$work"/a-staging/*.exe "$volatile"/b-staging/*.exe
