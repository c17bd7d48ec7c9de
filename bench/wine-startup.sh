#!/usr/bin/env bash
# Runs the start-up probe on the Windows program under Wine, on an X server and in a Wine prefix
# of its own:
#   wine-startup.sh PROBE RUNS SETTLE_MS PROGRAM.exe TABLE
# The program is started from a copy beside the table, through Wine's loader, so a start counts
# from the moment before Wine is spawned until the window is mapped and its first frame shows.
# The prefix is set up (wineboot) before the first start and its server runs throughout, as on a
# Windows machine where the system is up before the program starts. Everything this script
# started is ended on every way out: the prefix's Wine processes by its own server, the X
# server by its PID.
set -euo pipefail

probe=$1 runs=$2 settle=$3 program=$4 table=$5

scratch=$(mktemp -d "${TMPDIR:-/tmp}/ulvox-wine-startup.XXXXXX")
xvfb_pid=""
cleanup() {
    if [[ -d $scratch/prefix ]]; then
        WINEPREFIX=$scratch/prefix wineserver -k 2>/dev/null || true
        WINEPREFIX=$scratch/prefix wineserver -w 2>/dev/null || true
    fi
    if [[ -n $xvfb_pid ]]; then
        kill -TERM "$xvfb_pid" 2>/dev/null || true
        for _ in {1..30}; do
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A black root (-br), which the program's window never shows once painted.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -noreset -nolisten tcp 3>"$scratch/display" \
    >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in {1..100}; do
    grep -qx '[0-9][0-9]*' "$scratch/display" 2>/dev/null && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if ! grep -qx '[0-9][0-9]*' "$scratch/display" 2>/dev/null; then
    cat "$scratch/xvfb.log" >&2
    echo "wine-startup.sh: Xvfb did not start" >&2
    exit 1
fi
DISPLAY=":$(cat "$scratch/display")"
unset XAUTHORITY WAYLAND_DISPLAY
export DISPLAY LC_ALL=C.UTF-8 WINEPREFIX=$scratch/prefix WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml="
mkdir "$WINEPREFIX"
wineserver -p
wineboot --init </dev/null >"$scratch/wineboot.log" 2>&1 ||
    { tail -n 20 "$scratch/wineboot.log" >&2; echo "wine-startup.sh: wineboot failed" >&2; exit 1; }

mkdir "$scratch/app"
cp "$program" "$scratch/app/"
cp "$table" "$scratch/app/Ulvox_Error.dat"
# The probe starts a program without arguments: a launcher that becomes Wine keeps its PID.
launcher=$scratch/start-under-wine
printf '#!/bin/sh\nexec wine "%s"\n' "$scratch/app/$(basename "$program")" >"$launcher"
chmod +x "$launcher"
"$probe" "$runs" "$settle" "$launcher"
