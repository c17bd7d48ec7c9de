#!/usr/bin/env bash
# Runs the start-up probe on an X server of its own:
#   startup.sh PROBE RUNS SETTLE_MS PROGRAM_A PROGRAM_B
# The server takes the first free display and writes its number itself (-displayfd); its root
# is black (-br), which no Qt window paints, and it keeps its state between clients (-noreset).
# The server is ended by its PID on every way out.
set -euo pipefail

probe=$1
shift

scratch=$(mktemp -d "${TMPDIR:-/tmp}/ulvox-startup.XXXXXX")
# shellcheck source=script/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../script/xvfb.sh"
xvfb_pid=""
cleanup() {
    ulvox_stop_xvfb
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

ulvox_start_xvfb "$scratch" -br || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }

# Both programs start in the same environment: the X platform on this server, a private
# runtime directory, no session bus and no accessibility bridge to look for.
mkdir -m 700 "$scratch/runtime"
export DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$scratch/runtime"
unset XAUTHORITY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS QT_ACCESSIBILITY
"$probe" "$@"
