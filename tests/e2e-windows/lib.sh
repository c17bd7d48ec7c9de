# shellcheck shell=bash disable=SC2034 # the WIN_* results are read by the test scripts
# End-to-end helpers for the Windows executable under Wine: the X server, screenshots, keys and
# clipboard of the Linux end-to-end tests (tests/e2e/lib.sh), plus a Wine prefix of the test's
# own, the program started from a directory of its own, and what only the Windows side knows
# (outer window rectangle, message box texts) read through the helper window_probe.exe.
#
# Source this file, then call win_begin PROGRAM PROBE. Without a window manager Wine maps the
# client area of a top-level window as the X window and draws no frame: X coordinates are
# client coordinates, and the outer rectangle is read on the Windows side.

# Wine takes longer than the Linux program to start, more so on a small machine under load.
E2E_TIMEOUT=${E2E_TIMEOUT:-30}
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
# shellcheck source=script/wine.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../script/wine.sh"

WIN_PROGRAM=""
WIN_PROBE=""
WIN_EXE_NAME=""

# Ends every Wine process of the prefix before the X server goes; only this prefix's server is
# asked, so another run's Wine is untouched.
win_cleanup() {
    ulvox_stop_wine
    e2e_cleanup
}

win_begin() {
    WIN_PROGRAM=$1 WIN_PROBE=$2
    [[ $WIN_PROGRAM == /* ]] || WIN_PROGRAM=$PWD/$WIN_PROGRAM
    [[ $WIN_PROBE == /* ]] || WIN_PROBE=$PWD/$WIN_PROBE
    WIN_EXE_NAME=$(basename "$WIN_PROGRAM")
    local tool
    for tool in wine wineserver wineboot; do
        command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
    done
    e2e_begin
    trap win_cleanup EXIT
    [[ -f $WIN_PROGRAM ]] || e2e_fail "no executable at $WIN_PROGRAM"
    [[ -f $WIN_PROBE ]] || e2e_fail "no window probe at $WIN_PROBE"
    # Wine's own services, among them the desktop process that serves the clipboard, start on
    # this test's display.
    local status=0
    ulvox_start_wine "$E2E_TMP/prefix" "$E2E_TMP/wineboot.log" || status=$?
    if ((status != 0)); then
        tail -n 20 "$E2E_TMP/wineboot.log" >&2
        e2e_fail "the Wine prefix could not be set up: wineboot ended with status $status"
    fi
}

# Restarts the prefix's Wine, so that what a test set in its registry takes effect, with Wine's
# services started before the program again.
win_restart_wine() {
    ulvox_stop_wine
    ulvox_start_wine "$WINEPREFIX" "$E2E_TMP/wineboot.log" ||
        e2e_fail "the Wine prefix did not start again: $(tail -n 20 "$E2E_TMP/wineboot.log")"
}

# Sets the resolution Wine gives programs to $1 pixels per inch, as the display settings do,
# and restarts Wine so that the next program started sees it.
win_set_dpi() {
    "$ULVOX_RUN_WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" \
        /f >>"$E2E_TMP/reg.log" 2>&1 || e2e_fail "could not set LogPixels to $1"
    win_restart_wine
}

# The Windows form of an absolute Unix path: Wine's drive Z: is the Unix root.
win_path() { printf 'Z:%s' "${1//\//\\}"; }

# Makes directory $1 with a copy of the program and, when $2 is given, the table $2 beside it.
win_install() {
    local dir=$1 table=${2:-}
    mkdir -p "$dir"
    cp "$WIN_PROGRAM" "$dir/"
    [[ -z $table ]] || cp "$table" "$dir/Ulvox_Error.dat"
}

# Starts the copy of the program in directory $1, from that directory, with the command-line
# arguments that follow, if any; E2E_APP_PID is the Wine process, whose exit status is the
# program's.
win_start_app() {
    local dir=$1
    (cd "$dir" && exec "$ULVOX_RUN_WINE" "./$WIN_EXE_NAME" "${@:2}") >"$E2E_TMP/app.log" 2>&1 \
        </dev/null &
    E2E_APP_PID=$!
    e2e_track "$E2E_APP_PID"
}

# Runs the window probe; its output goes to the variable WIN_PROBED.
win_probe() {
    local status=0
    WIN_PROBED=$("$ULVOX_RUN_WINE" "$WIN_PROBE" "$@" 2>>"$E2E_TMP/probe.log") || status=$?
    return "$status"
}

# Sets WIN_OUTER, WIN_CLIENT ("left top width height", screen pixels), WIN_ENABLED (1 or 0) and
# WIN_CLASS (the window class's name) of the top-level window titled $1 that is no dialog box.
win_window_state() {
    win_probe window "$1" "$E2E_TIMEOUT" || e2e_fail "Windows knows no window titled \"$1\""
    local key value
    WIN_OUTER="" WIN_CLIENT="" WIN_ENABLED="" WIN_CLASS=""
    while read -r key value; do
        case $key in
        outer) WIN_OUTER=$value ;;
        client) WIN_CLIENT=$value ;;
        enabled) WIN_ENABLED=$value ;;
        class) WIN_CLASS=$value ;;
        esac
    done <<<"$WIN_PROBED"
}

# Waits for the message box titled $1 and sets WIN_BOX_BUTTONS (captions, comma-separated) and
# WIN_BOX_TEXT (exactly as the box holds it, line breaks included).
win_read_box() {
    win_probe box "$1" "$E2E_TIMEOUT" || e2e_fail "no message box titled \"$1\" within ${E2E_TIMEOUT}s"
    local first=${WIN_PROBED%%$'\n'*}
    WIN_BOX_BUTTONS=${first#buttons }
    WIN_BOX_TEXT=${WIN_PROBED#*$'\n'}
}

win_box_gone() { ! win_probe box "$1" 0; }

# The mapped X window named exactly $1 other than window $2: a message box under the title of
# the main window.
win_find_other_window() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$(e2e_regex_quote "$1")\$" 2>/dev/null); do
        if [[ $id != "$2" ]]; then
            E2E_WINDOW=$id
            return 0
        fi
    done
    return 1
}

# Answers the message box titled $1 with Return, typed into its own X window; $2 is a window
# of the same name that is not the box, if any. Waits until Windows no longer shows the box.
win_dismiss_box() {
    local title=$1 other=${2:-}
    e2e_poll win_find_other_window "$title" "$other" ||
        e2e_fail "the message box \"$title\" has no X window"
    e2e_focus "$E2E_WINDOW"
    e2e_key Return
    e2e_poll win_box_gone "$title" || e2e_fail "Return did not close the message box \"$title\""
}

# Prints a text in double quotes with its line breaks visible, for failure messages.
win_visible() {
    local text=${1//$'\r'/\\r}
    printf '"%s"' "${text//$'\n'/\\n}"
}
