# The release's packages: the Debian package, and the Windows zip and
# installer. Sourced, not run.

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
