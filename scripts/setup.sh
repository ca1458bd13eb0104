# Shared by scripts/play, scripts/package and scripts/test: installs the
# Debian packages the project needs (only those missing) and builds the
# project into build/. Sourced, not run.

# What building the game and its Debian package and running the game need
# (the X11 platform plugin is in libqt6gui6; dpkg-dev gives the build flags
# and the package's computed dependencies).
SPIEL_PAKETE=(
    cmake g++ make pkg-config dpkg-dev
    qt6-base-dev qt6-base-private-dev qt6-base-dev-tools libgl-dev libxcb1-dev
    qt6-translations-l10n
    fonts-dejavu-core fonts-liberation2
)
# What the tests need besides: GoogleTest, the validators and lintian for
# the desktop files and the package, diffoscope for a package that differs
# between two builds, the real desktops and Wayland.
TEST_PAKETE=(
    libgtest-dev clang-tidy clazy
    desktop-file-utils appstream lintian diffoscope-minimal
    xvfb openbox icewm fluxbox xfwm4 metacity mutter kwin-x11 kwin-style-breeze
    dbus-daemon xdotool wmctrl x11-utils x11-xserver-utils
    weston xwayland qt6-wayland qt6-gtk-platformtheme
)

fehlende_pakete() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' \
            || printf '%s\n' "$p"
    done
}

als_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

pakete_installieren() {
    local fehlend
    mapfile -t fehlend < <(fehlende_pakete "$@")
    [ "${#fehlend[@]}" -eq 0 ] && return 0
    echo "Installing: ${fehlend[*]}"
    als_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    als_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${fehlend[@]}"
}

# bauen [FOLDER [CMAKE OPTIONS...]]: configures and builds everything, the
# tests too, into FOLDER (build/).
bauen() {
    local ordner=${1:-$WURZEL/build}
    shift || true
    cmake -S "$WURZEL" -B "$ordner" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON "$@" >/dev/null
    cmake --build "$ordner" --parallel "$(nproc)"
}

# spiel_bauen [TARGET...]: configures build/ without the tests and builds
# only the given targets (the game unless named).
spiel_bauen() {
    local ordner=$WURZEL/build
    cmake -S "$WURZEL" -B "$ordner" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$ordner" --parallel "$(nproc)" --target "${@:-Rechenkrok}"
}
