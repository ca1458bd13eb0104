# The cross-built Qt and GoogleTest for the Windows build, each built once
# into a cache outside the clone. Sourced, not run; ROOT names the
# repository.
#
# The cache lives in $RECHENKROK_CACHE (unless set /var/cache/rechenkrok for
# root, ~/.cache/rechenkrok for others). Each entry is named by its version
# and a hash of its build options, and is only ever made by renaming a
# finished build, so an interrupted build is never mistaken for one.

# The toolchain file of the cross-build with mingw-w64.
WINDOWS_TOOLCHAIN=$ROOT/cmake/mingw-w64.cmake
# Qt 6.4.2 needs one fix to build its Windows platform without OpenGL.
QT_PATCH=$ROOT/cmake/qt6-base-no-opengl.patch
# How many compilers run at once.
JOBS=${JOBS:-2}

# choose_windows_cache: sets WINDOWS_CACHE, the cache's folder.
choose_windows_cache() {
    if [ "$(id -u)" -eq 0 ]; then
        WINDOWS_CACHE=${RECHENKROK_CACHE:-/var/cache/rechenkrok}
    else
        WINDOWS_CACHE=${RECHENKROK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rechenkrok}
    fi
}

# read_windows_versions: the sources built for Windows are those of the
# packages installed here: Qt as the host's Qt tools (moc, uic and rcc must
# be of the same version), GoogleTest as the native tests use it. Sets
# QT_PACKAGE_VERSION, GTEST_PACKAGE_VERSION and MULTIARCH, the multiarch
# folder of the host's Qt CMake files as dpkg names it; fails, saying so,
# where one cannot be read.
read_windows_versions() {
    QT_PACKAGE_VERSION=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
    GTEST_PACKAGE_VERSION=$(dpkg-query -W -f='${source:Version}' libgtest-dev)
    MULTIARCH=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
    if [ -z "$QT_PACKAGE_VERSION" ] || [ -z "$GTEST_PACKAGE_VERSION" ] || [ -z "$MULTIARCH" ]; then
        echo "The versions of Qt and GoogleTest cannot be read" >&2
        return 1
    fi
}

# set_qt_options: QT_OPTIONS, Qt's Windows build: Core, Gui, Widgets, Test
# and the qwindows platform, shared (LGPL: users can replace the DLLs).
# Qt's own tools (moc, uic, rcc) are the build machine's, from
# qt6-base-dev-tools. The options are part of the cache entry's name: any
# change here builds Qt anew.
set_qt_options() {
    QT_OPTIONS=(
        -DCMAKE_BUILD_TYPE=Release
        -DBUILD_SHARED_LIBS=ON
        -DQT_BUILD_EXAMPLES=OFF
        -DQT_BUILD_TESTS=OFF
        -DQT_HOST_PATH=/usr
        "-DQT_HOST_PATH_CMAKE_DIR=/usr/lib/$MULTIARCH/cmake"
        -DFEATURE_sql=OFF
        -DFEATURE_network=OFF
        -DFEATURE_dbus=OFF
        -DFEATURE_opengl=OFF
        -DFEATURE_vulkan=OFF
        -DFEATURE_printsupport=OFF
        -DFEATURE_concurrent=OFF
        -DFEATURE_xml=OFF
        # Without Direct2D the DirectWrite 3 font database is not built either,
        # and qwindows.dll would miss it.
        -DFEATURE_direct2d=OFF
        -DFEATURE_directwrite3=OFF
        # Debian's source tarball drops the Wintab headers.
        -DFEATURE_tabletevent=OFF
    )
}

# fetch_debian_source PACKAGE=VERSION FOLDER: unpacks Debian's source with
# its patches into FOLDER.
fetch_debian_source() {
    local target=$2
    rm -rf "$target" "$target.dl"
    mkdir -p "$target.dl"
    # As root, apt notes that it downloads without its sandbox user; only that note is dropped.
    (cd "$target.dl" && apt-get source -qq --download-only "$1" 2>&1 \
        | { grep -v '^W: Download is performed unsandboxed' || true; })
    # apt has checked the files against the signed source index; the
    # uploader's own signature would need the Debian keyring.
    dpkg-source -x --no-check "$target.dl"/*.dsc "$target" >/dev/null
    rm -rf "$target.dl"
}

# cache_key TEXT...: the hash in a cache entry's name, of the given texts
# (a version, build options) and the cross compiler's version.
cache_key() {
    printf '%s\n' "$@" "$(x86_64-w64-mingw32-g++-posix --version | head -1)" \
        | sha256sum | cut -c1-12
}

# build_qt_for_windows: sets QT_WIN, Qt's cache entry, and builds it unless
# the cache has it.
build_qt_for_windows() {
    local name
    name=qt-${QT_PACKAGE_VERSION%%+*}-win64-$(cache_key "$QT_PACKAGE_VERSION" "${QT_OPTIONS[@]}" \
        "$(sha256sum <"$QT_PATCH")")
    QT_WIN=$WINDOWS_CACHE/$name
    [ -d "$QT_WIN" ] && { echo "Qt for Windows from the cache: $QT_WIN"; return 0; }

    local work=$WINDOWS_CACHE/build-$name
    echo "Building Qt for Windows into $QT_WIN (about 20 minutes with -j$JOBS)"
    if [ ! -d "$work/source" ]; then
        fetch_debian_source "qt6-base=$QT_PACKAGE_VERSION" "$work/source.new"
        patch -s -p1 -d "$work/source.new" <"$QT_PATCH"
        mv "$work/source.new" "$work/source"
    fi
    cmake -G Ninja -S "$work/source" -B "$work/build" \
        -DCMAKE_TOOLCHAIN_FILE="$WINDOWS_TOOLCHAIN" \
        -DCMAKE_INSTALL_PREFIX="$QT_WIN" \
        "${QT_OPTIONS[@]}" >"$work/configure.log" 2>&1 \
        || { tail -40 "$work/configure.log" >&2; return 1; }
    cmake --build "$work/build" --parallel "$JOBS" >"$work/build.log" 2>&1 \
        || { tail -40 "$work/build.log" >&2; return 1; }
    rm -rf "$work/prefix"
    cmake --install "$work/build" --prefix "$work/prefix" >/dev/null
    mkdir -p "$work/prefix/LICENSES"
    cp "$work/source/LICENSES/"* "$work/prefix/LICENSES/"
    mv "$work/prefix" "$QT_WIN"
    rm -rf "$work"
}

# build_googletest_for_windows: sets GTEST_WIN, GoogleTest's cache entry,
# and builds it unless the cache has it.
build_googletest_for_windows() {
    local options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON)
    local name
    name=googletest-${GTEST_PACKAGE_VERSION%%-*}-win64-$(cache_key "$GTEST_PACKAGE_VERSION" "${options[@]}")
    GTEST_WIN=$WINDOWS_CACHE/$name
    [ -d "$GTEST_WIN" ] && { echo "GoogleTest for Windows from the cache: $GTEST_WIN"; return 0; }

    local work=$WINDOWS_CACHE/build-$name
    echo "Building GoogleTest for Windows into $GTEST_WIN"
    rm -rf "$work"
    fetch_debian_source "googletest=$GTEST_PACKAGE_VERSION" "$work/source"
    cmake -G Ninja -S "$work/source" -B "$work/build" \
        -DCMAKE_TOOLCHAIN_FILE="$WINDOWS_TOOLCHAIN" -DCMAKE_INSTALL_PREFIX="$GTEST_WIN" \
        "${options[@]}" >"$work/configure.log" 2>&1 \
        || { tail -40 "$work/configure.log" >&2; return 1; }
    cmake --build "$work/build" --parallel "$JOBS" >"$work/build.log" 2>&1 \
        || { tail -40 "$work/build.log" >&2; return 1; }
    cmake --install "$work/build" --prefix "$work/prefix" >/dev/null
    mv "$work/prefix" "$GTEST_WIN"
    rm -rf "$work"
}

# fill_windows_cache: Qt and GoogleTest for Windows, from the cache or built
# into it. Needs read_windows_versions and set_qt_options first.
fill_windows_cache() {
    choose_windows_cache
    mkdir -p "$WINDOWS_CACHE"
    # One build of the cache at a time; a second run waits and then finds it.
    exec 9>"$WINDOWS_CACHE/.lock"
    flock 9
    build_qt_for_windows
    build_googletest_for_windows
    flock -u 9
    exec 9>&-
}
