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
xvfb_pid=""
cleanup() {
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
    echo "startup.sh: Xvfb did not start" >&2
    exit 1
fi

# Both programs start in the same environment: the X platform on this server, a private
# runtime directory, no session bus and no accessibility bridge to look for.
mkdir -m 700 "$scratch/runtime"
DISPLAY=":$(cat "$scratch/display")"
export DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$scratch/runtime"
unset XAUTHORITY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS QT_ACCESSIBILITY
"$probe" "$@"
