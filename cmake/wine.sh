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
