# Package lists and their installation: the Debian packages each script
# needs, and installs only those missing, through apt-get (as root, or
# through sudo). Sourced, not run.

# What building the game and its Debian package and running the game need
# (the X11 platform plugin is in libqt6gui6; dpkg-dev gives the build flags
# and the package's computed dependencies).
GAME_PACKAGES=(
    cmake g++ make pkg-config dpkg-dev
    qt6-base-dev qt6-base-private-dev qt6-base-dev-tools libgl-dev libxcb1-dev
    qt6-translations-l10n
    fonts-dejavu-core fonts-liberation2
)
# What the tests need besides: GoogleTest, the validators and lintian for
# the desktop files and the package, diffoscope for a package that differs
# between two builds, the real desktops and Wayland.
TEST_PACKAGES=(
    libgtest-dev clang-tidy clazy
    desktop-file-utils appstream lintian diffoscope-minimal
    xvfb openbox icewm fluxbox xfwm4 metacity mutter kwin-x11 kwin-style-breeze
    dbus-daemon xdotool wmctrl x11-utils x11-xserver-utils
    weston xwayland qt6-wayland qt6-gtk-platformtheme
)
# What the Windows build needs: the cross compiler, the host's Qt tools
# (moc, uic and rcc of the Qt version built for Windows), the sources'
# tools, Wine on Xvfb, NSIS and zip for the packages.
WINDOWS_PACKAGES=(
    cmake ninja-build dpkg-dev xz-utils patch
    g++-mingw-w64-x86-64-posix
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
    wine64 xvfb xauth xdotool x11-utils
    fonts-liberation2 fonts-wine nsis zip unzip libgtest-dev libxml2-utils
)

# missing_packages PACKAGE...: those of the given packages not installed,
# one a line.
missing_packages() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' \
            || printf '%s\n' "$p"
    done
}

# as_root COMMAND [ARGS...]: runs COMMAND as root, through sudo unless the
# script already runs as root.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# install_packages PACKAGE...: installs those of the given packages that
# are missing, without the recommended ones; nothing when none is.
install_packages() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}
