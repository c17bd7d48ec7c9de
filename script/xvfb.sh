# shellcheck shell=bash
# A private X server for a script, sourced: `ulvox_start_xvfb DIR [XVFB OPTION...]` starts Xvfb
# on a free display (-displayfd), its log in DIR, sets xvfb_pid and exports DISPLAY; it returns
# non-zero, the log on stderr, when the server did not start. `ulvox_stop_xvfb` ends that
# server by its PID, and only it.

ulvox_start_xvfb() {
    local dir=$1
    shift
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp "$@" 3>"$dir/display" \
        >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in {1..100}; do
        grep -qx '[0-9][0-9]*' "$dir/display" 2>/dev/null && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if ! grep -qx '[0-9][0-9]*' "$dir/display" 2>/dev/null; then
        cat "$dir/xvfb.log" >&2
        return 1
    fi
    DISPLAY=":$(cat "$dir/display")"
    export DISPLAY
}

ulvox_stop_xvfb() {
    [[ -n ${xvfb_pid:-} ]] || return 0
    kill -TERM "$xvfb_pid" 2>/dev/null || true
    for _ in {1..30}; do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
}
