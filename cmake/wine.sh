# Wine's programs for every script that runs Windows programs (scripts/windows,
# cmake/wine-run, tests/windows/*). Sourced, not run. KROK_WINE_DIR names the
# folder of Wine's 64-bit loader (wine64) and its server (wineserver); unless
# set, it is where the installed wine64 package put its loader.
if [ -z "${KROK_WINE_DIR:-}" ]; then
    KROK_WINE_DIR=$(dpkg-query -L wine64 2>/dev/null | while read -r pfad; do
        if [ "${pfad##*/}" = wine64 ] && [ -f "$pfad" ] && [ -x "$pfad" ]; then
            dirname "$pfad"
            break
        fi
    done) || true
    if [ -z "$KROK_WINE_DIR" ]; then
        echo "Wine's loader not found: the wine64 package is not installed (or set KROK_WINE_DIR)" >&2
        return 1 2>/dev/null || exit 1
    fi
fi
export KROK_WINE_DIR
WINE=$KROK_WINE_DIR/wine64
WINESERVER=$KROK_WINE_DIR/wineserver

# wine_schriften: the faces Windows ships that the program's windows and
# Windows' own dialogs name, into the font folder of the prefix in
# WINEPREFIX, from Debian's fonts-wine: "MS Sans Serif" and "System" as the
# bitmap faces they are on Windows, Tahoma (Windows' dialog face, "MS Shell
# Dlg") and Marlett (the caption buttons' glyphs). Debian's Wine looks for
# them in a folder beside its data that it does not find, and without them
# every face it is asked for comes out in the first serif installed.
wine_schriften() {
    local ordner datei
    ordner=$(dpkg-query -L fonts-wine 2>/dev/null | grep '/sserife\.fon$' | head -1)
    ordner=${ordner%/*}
    if [ -z "$ordner" ]; then
        echo "Wine's fonts not found: the fonts-wine package is not installed" >&2
        return 1
    fi
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    for datei in sserife.fon vgasys.fon tahoma.ttf tahomabd.ttf marlett.ttf; do
        cp "$ordner/$datei" "$WINEPREFIX/drive_c/windows/Fonts/" || return 1
    done
}
