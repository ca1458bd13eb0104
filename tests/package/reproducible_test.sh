#!/usr/bin/env bash
# The Debian package is reproducible: the same sources, built twice under
# different conditions, give a bit-identical .deb. The two builds differ in
# their folders' path lengths, their source files' dates, the time they run
# at, the umask, the time zone, the locale and the file system the package
# is staged on. On a difference, diffoscope says which file inside differs
# and how.
#
#   tests/package/reproducible_test.sh SOURCE-FOLDER
set -euo pipefail
source_dir=$(cd "$1" && pwd)
. "$(dirname "$0")/reproducible.sh"
release_time_from "$source_dir"
make_build_folders

# build_deb FOLDER STAGING DATE: copies the sources into FOLDER,
# builds the game there without its tests, and stages and writes the package
# in STAGING; the copied files are dated DATE.
build_deb() {
    local folder=$1 staging=$2
    copy_sources "$source_dir" "$folder" "$3"
    run_logged "$folder.log" cmake -S "$folder" -B "$folder/build" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
    run_logged "$folder.log" cmake --build "$folder/build" --parallel "$(nproc)"
    # Packed as the build folder says, whatever the environment holds.
    run_logged "$folder.log" env -u SOURCE_DATE_EPOCH cpack -G DEB --config "$folder/build/CPackConfig.cmake" -B "$staging"
}

# A tree without its history has no release date: configuring it without
# SOURCE_DATE_EPOCH fails and says why.
copy_sources "$source_dir" "$work/undated"
if env -u SOURCE_DATE_EPOCH cmake -S "$work/undated" -B "$work/undated/build" -DBUILD_TESTING=OFF \
        >"$work/undated.log" 2>&1; then
    fail "a tree without history configured without SOURCE_DATE_EPOCH"
fi
grep -q "git cannot tell it" "$work/undated.log" || { cat "$work/undated.log"; fail "no reason given"; }
echo "without history or SOURCE_DATE_EPOCH: refused"

# One copy's files as in a working tree checked out long before the last
# commit, the other's as in a fresh clone.
(conditions_a && build_deb "$work/a" "$work/a-staging" 2000-01-01)
(conditions_b && build_deb "$volatile/a-longer-folder-name/b" "$volatile/b-staging" now)
same_package "$work"/a-staging/*.deb "$volatile"/b-staging/*.deb
