# shellcheck shell=bash
# A private Wine prefix for a script, sourced. `ulvox_use_wine PREFIX` exports WINEPREFIX and the
# settings of every run here (Unix file names read as UTF-8, Wine's diagnostics off, no offer to
# install the .NET and browser engines). `ulvox_start_wine PREFIX LOG` does the same, then
# creates the prefix and starts its server and Wine's own services before any program does: a
# service started by a program would hold that program's output open, and programs that start
# while no server runs race to start one. It returns wineboot's status, wineboot's errors in
# LOG. `ulvox_stop_wine` ends every process of that prefix, and only those.

# Wine as every run here starts it (see script/run-wine).
ULVOX_RUN_WINE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/run-wine

ulvox_use_wine() {
    export WINEPREFIX=$1 LC_ALL=C.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
}

ulvox_start_wine() {
    local log=$2
    ulvox_use_wine "$1"
    mkdir -p "$WINEPREFIX"
    wineserver -p
    WINEDEBUG=err+all "$ULVOX_RUN_WINE" wineboot --init </dev/null >"$log" 2>&1
}

ulvox_stop_wine() {
    [[ -n ${WINEPREFIX:-} && -d $WINEPREFIX ]] || return 0
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}
