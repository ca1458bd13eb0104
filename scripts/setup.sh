# Shared by scripts/play and scripts/test: installs the Debian packages the
# project needs (only those missing) and builds the project into build/.
# Sourced, not run.

PAKETE=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxcb1-dev
    libgtest-dev
    qt6-translations-l10n
    fonts-dejavu-core fonts-liberation2
    desktop-file-utils appstream dpkg-dev
    xvfb openbox icewm fluxbox xfwm4 dbus-daemon xdotool wmctrl x11-utils x11-xserver-utils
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
    echo "Installiere: ${fehlend[*]}"
    als_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    als_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${fehlend[@]}"
}

# bauen [FOLDER [CMAKE OPTIONS...]]: configures and builds into FOLDER (build/).
bauen() {
    local ordner=${1:-$WURZEL/build}
    shift || true
    cmake -S "$WURZEL" -B "$ordner" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$ordner" --parallel "$(nproc)"
}
