# Sourced by the Windows test runners. use_wine_prefix BUILD_DIR: runs Wine quietly in
# the prefix of the Windows build in BUILD_DIR (BUILD_DIR/wine-prefix unless WINEPREFIX
# names one), made complete first when it is new.
use_wine_prefix() {
    export WINEPREFIX="${WINEPREFIX:-$1/wine-prefix}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot --init >/dev/null 2>&1
        wineserver -w  # the prefix is complete once its first server has ended
    fi
}
