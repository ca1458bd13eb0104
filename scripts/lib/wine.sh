# Wine for every script that runs Windows programs (scripts/windows,
# scripts/lib/wine-run, tests/windows/*): its loader and server, the faces
# Windows ships, and the Wine prefix of a test run. Sourced, not run.
# KROK_WINE_DIR names the folder of Wine's 64-bit loader (wine64) and its
# server (wineserver); unless set, it is where the installed wine64 package
# put its loader.
if [ -z "${KROK_WINE_DIR:-}" ]; then
    KROK_WINE_DIR=$(dpkg-query -L wine64 2>/dev/null | while read -r path; do
        if [ "${path##*/}" = wine64 ] && [ -f "$path" ] && [ -x "$path" ]; then
            dirname "$path"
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

# install_wine_fonts: the faces Windows ships that the program's windows and
# Windows' own dialogs name, into the font folder of the prefix in
# WINEPREFIX, from Debian's fonts-wine: "MS Sans Serif" and "System" as the
# bitmap faces they are on Windows, Tahoma (Windows' dialog face, "MS Shell
# Dlg") and Marlett (the caption buttons' glyphs). Debian's Wine looks for
# them in a folder beside its data that it does not find, and without them
# every face it is asked for comes out in the first serif installed.
install_wine_fonts() {
    local folder file
    folder=$(dpkg-query -L fonts-wine 2>/dev/null | grep '/sserife\.fon$' | head -1)
    folder=${folder%/*}
    if [ -z "$folder" ]; then
        echo "Wine's fonts not found: the fonts-wine package is not installed" >&2
        return 1
    fi
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    for file in sserife.fon vgasys.fon tahoma.ttf tahomabd.ttf marlett.ttf; do
        cp "$folder/$file" "$WINEPREFIX/drive_c/windows/Fonts/" || return 1
    done
}

# set_up_wine_prefix FOLDER QT_FOLDER: the Wine prefix of a test run in
# FOLDER, quiet, finding the Qt DLLs in QT_FOLDER/bin and the compiler's
# DLLs, with one Wine server for the whole run. Exports WINEPREFIX and what
# Wine reads; the caller stops the server on exit
# (WINEPREFIX=FOLDER "$WINESERVER" -k). Runs on the display in DISPLAY.
set_up_wine_prefix() {
    export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all
    # No offer to download Mono or Gecko: the game needs neither.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    local runtime
    runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
    export WINEPATH="Z:$2/bin;Z:$runtime;Z:/usr/x86_64-w64-mingw32/lib"
    mkdir -p "$WINEPREFIX"
    # A server left over from an interrupted run would keep -w below waiting.
    "$WINESERVER" -k >/dev/null 2>&1 || true
    # wineboot sets a new prefix up with a server of its own, and that server
    # ends once the set-up is done. With the run's lasting server started
    # before, a new prefix came up with Wine's system services twice, and
    # every window test then waited about 20 s in Wine.
    "$WINE" wineboot --init >/dev/null 2>&1
    "$WINESERVER" -w
    install_wine_fonts
    # One Wine server for the whole run, not one per test program. Wine's
    # system services start with the first program and keep its output
    # open: wineboot starts them, so that no test's output stays open after
    # the test has ended.
    "$WINESERVER" -p
    "$WINE" wineboot >/dev/null 2>&1
    # A run cut short inside the virtual desktop tier leaves its setting.
    "$(dirname "${BASH_SOURCE[0]}")/../../tests/windows/wine-desktop" off
}
