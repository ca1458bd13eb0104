# The release: its time for every build (SOURCE_DATE_EPOCH, from the last
# commit unless the caller set it), the Debian package, and the Windows zip
# and installer. Sourced, not run; ROOT names the repository.

# export_release_time: exports SOURCE_DATE_EPOCH as the time of the last
# commit in ROOT, unless already set. The build dates the program, its
# manual, its metainfo and its packages by it, so two builds of one commit
# are alike. Fails, saying why, where git cannot read the history (no git,
# no history, or a history owned by another user).
export_release_time() {
    if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
        export SOURCE_DATE_EPOCH
        return 0
    fi
    local epoch
    if ! command -v git >/dev/null 2>&1; then
        echo "The release's time is the last commit's, and git is not installed." >&2
        echo "Install git, or set SOURCE_DATE_EPOCH to the release's time (seconds since 1970)." >&2
        return 1
    fi
    if ! epoch=$(git -C "$ROOT" log -1 --format=%ct 2>&1) || ! [[ $epoch =~ ^[0-9]+$ ]]; then
        echo "The release's time is the last commit's, and git cannot tell it in $ROOT:" >&2
        printf '%s\n' "${epoch:-(no output)}" | sed 's/^/  /' >&2
        echo "Set SOURCE_DATE_EPOCH to the release's time (seconds since 1970)." >&2
        return 1
    fi
    export SOURCE_DATE_EPOCH=$epoch
}

# build_debian_package FOLDER: the Debian package of the build in FOLDER;
# prints its path.
build_debian_package() {
    (cd "$1" && cpack -G DEB) | grep -o "/.*\.deb"
}

# windows_package_base FOLDER: the path of the Windows packages of the build
# in FOLDER, without .zip or .exe: FOLDER/Rechenkrok-VERSION-win64.
windows_package_base() {
    local version
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt")
    echo "$1/Rechenkrok-$version-win64"
}

# build_windows_packages FOLDER: the zip and the installer (NSIS) of the
# Windows build in FOLDER.
build_windows_packages() {
    (cd "$1" && cpack -G ZIP >/dev/null && cpack -G NSIS >/dev/null)
}
