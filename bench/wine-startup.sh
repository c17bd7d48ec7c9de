#!/usr/bin/env bash
# Runs the start-up probe on the Windows program and on a bare window of the Windows API under
# Wine, by turns, on an X server and in a Wine prefix of their own:
#   wine-startup.sh PROBE RUNS SETTLE_MS PROGRAM.exe TABLE BARE_WINDOW.exe
# The program is started from a copy beside the table, the bare window from a copy beside it,
# both through Wine's loader, so a start counts from the moment before Wine is spawned until the
# window is mapped and its first frame shows.
# The prefix is set up (wineboot) before the first start and its server runs throughout, as on a
# Windows machine where the system is up before the program starts. Everything this script
# started is ended on every way out: the prefix's Wine processes by its own server, the X
# server by its PID.
set -euo pipefail

probe=$1 runs=$2 settle=$3 program=$4 table=$5 bare=$6

scratch=$(mktemp -d "${TMPDIR:-/tmp}/ulvox-wine-startup.XXXXXX")
# shellcheck source=script/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../script/xvfb.sh"
# shellcheck source=script/wine.sh
source "$(dirname "${BASH_SOURCE[0]}")/../script/wine.sh"
xvfb_pid=""
cleanup() {
    ulvox_stop_wine
    ulvox_stop_xvfb
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A black root (-br), which the program's window never shows once painted.
ulvox_start_xvfb "$scratch" -br || { echo "wine-startup.sh: Xvfb did not start" >&2; exit 1; }
unset XAUTHORITY WAYLAND_DISPLAY
ulvox_start_wine "$scratch/prefix" "$scratch/wineboot.log" ||
    { tail -n 20 "$scratch/wineboot.log" >&2; echo "wine-startup.sh: wineboot failed" >&2; exit 1; }

mkdir "$scratch/app"
cp "$program" "$scratch/app/"
cp "$table" "$scratch/app/Ulvox_Error.dat"
cp "$bare" "$scratch/app/"
# The probe starts a program without arguments: a launcher that becomes Wine keeps its PID.
launchers=()
for exe in "$program" "$bare"; do
    launcher=$scratch/start-$(basename "$exe" .exe)
    printf '#!/bin/sh\nexec "%s" "%s"\n' "$ULVOX_RUN_WINE" "$scratch/app/$(basename "$exe")" >"$launcher"
    chmod +x "$launcher"
    launchers+=("$launcher")
done
"$probe" "$runs" "$settle" "${launchers[@]}"
