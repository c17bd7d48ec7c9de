# End-to-end helpers: a private X server, the program under test on it, and what a user sees
# and does there (windows found by name, focus, keys, clipboard, screenshots read pixel by pixel).
#
# Source this file, then call e2e_begin. Every process started here is ended by its PID when the
# script exits, and every wait gives up after E2E_TIMEOUT seconds. Helpers that can fail set
# global E2E_* results instead of printing them, so that a failure ends the test itself and not
# only a command substitution.

set -Euo pipefail

# shellcheck disable=SC2034 # the results and names below are read by the test scripts
E2E_MAIN_TITLE="Duzar Ozedozo ULVOX"
E2E_TIMEOUT=${E2E_TIMEOUT:-10}
E2E_NAME=$(basename "$0" .sh)

E2E_TMP=""
E2E_APP_PID=""
E2E_XCLIP_PID=""
E2E_WINDOW=""
E2E_EXIT_STATUS=""
e2e_pids=()
e2e_last_shot=""

# The shape of cell i (1..32) lies in row (i-1)/4 and column (i-1)%4 of the grid on the panel;
# each cell is read at a pixel of its fill that its caption never covers.
E2E_PANEL_X=8
E2E_PANEL_Y=64
e2e_cell_x() { echo $((E2E_PANEL_X + 24 + 72 * (($1 - 1) % 4) + 2)); }
e2e_cell_y() { echo $((E2E_PANEL_Y + 36 + 48 * (($1 - 1) / 4) + 45)); }

e2e_note() { printf '%s: %s\n' "$E2E_NAME" "$*"; }

e2e_track() { e2e_pids+=("$1"); }

e2e_untrack() {
    local kept=() pid
    for pid in "${e2e_pids[@]}"; do
        [[ $pid == "$1" ]] || kept+=("$pid")
    done
    e2e_pids=("${kept[@]}")
}

# Ends one process that this script started: TERM, then KILL if it is still there after 3 s.
e2e_stop() {
    local pid=$1 i
    if kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null || true
        for ((i = 0; i < 30; i++)); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
    e2e_untrack "$pid"
}

e2e_cleanup() {
    trap - ERR
    local i
    for ((i = ${#e2e_pids[@]} - 1; i >= 0; i--)); do
        e2e_stop "${e2e_pids[i]}"
    done
    if [[ -n $E2E_TMP ]]; then
        rm -rf "$E2E_TMP"
    fi
}

# The named top-level windows that are mapped now, one "id name" a line, for failure reports.
e2e_list_windows() {
    local id name
    for id in $(xdotool search --onlyvisible --maxdepth 1 --name '.' 2>/dev/null); do
        name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
        printf '  0x%x "%s"\n' "$id" "$name"
    done
}

e2e_fail() {
    trap - ERR
    printf '%s: FAIL: %s\n' "$E2E_NAME" "$*" >&2
    if [[ -n ${DISPLAY:-} ]]; then
        printf 'mapped windows:\n%s\n' "$(e2e_list_windows)" >&2
    fi
    if e2e_app_gone; then
        printf 'the program is no longer running\n' >&2
    fi
    if [[ -s $E2E_TMP/app.log ]]; then
        printf 'program output:\n' >&2
        tail -n 40 "$E2E_TMP/app.log" >&2
    fi
    if [[ -n $e2e_last_shot && -s $e2e_last_shot ]]; then
        cp "$e2e_last_shot" "$PWD/$E2E_NAME-failure.png" 2>/dev/null &&
            printf 'last screenshot: %s\n' "$PWD/$E2E_NAME-failure.png" >&2
    fi
    exit 1
}

# Runs "$@" every 0.1 s until it succeeds; returns 1 when $E2E_TIMEOUT seconds pass first.
e2e_poll() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

e2e_begin() {
    local tool
    for tool in Xvfb xdotool xclip import convert; do
        command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
    done
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/e2e-$E2E_NAME.XXXXXX")
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    trap 'e2e_fail "unexpected failure at line $LINENO: $BASH_COMMAND"' ERR
    e2e_start_xvfb
}

# Whether path $1 exists while process $2, which makes it, still runs.
e2e_path_ready() { [[ -e $1 ]] && kill -0 "$2" 2>/dev/null; }

# Sets E2E_UNUSED_DISPLAY to a display number far above those that the test servers take (they
# take the lowest free one), without a server's lock: no server answers there. A number given up
# by a server just ended would not do: another test's server may take it at once.
e2e_unused_display() {
    E2E_UNUSED_DISPLAY=32000
    while [[ -e /tmp/.X$E2E_UNUSED_DISPLAY-lock || -e /tmp/.X11-unix/X$E2E_UNUSED_DISPLAY ]]; do
        E2E_UNUSED_DISPLAY=$((E2E_UNUSED_DISPLAY + 1))
    done
}

e2e_server_ready() { grep -qx '[0-9][0-9]*' "$1" && kill -0 "$2" 2>/dev/null; }

# Starts an X server of this test with the options "$@" on the first free display, the server
# itself writing the number it took into $E2E_TMP/NAME-display, its output in $E2E_TMP/NAME.log;
# sets E2E_SERVER_PID and E2E_SERVER_DISPLAY (":N").
e2e_start_server() {
    local name=$1 file=$E2E_TMP/$1-display
    shift
    : >"$file"
    Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$file" >"$E2E_TMP/$name.log" 2>&1 &
    E2E_SERVER_PID=$!
    e2e_track "$E2E_SERVER_PID"
    if ! e2e_poll e2e_server_ready "$file" "$E2E_SERVER_PID"; then
        cat "$E2E_TMP/$name.log" >&2
        e2e_fail "an X server with ${*:-no options} did not start"
    fi
    E2E_SERVER_DISPLAY=:$(cat "$file")
}

# The private X server of the test, its screen E2E_SCREEN (WIDTHxHEIGHTxDEPTH) or 1280x1024x24.
# -noreset: a test starts the program several times, and a server that resets when its last
# client leaves drops a connection that arrives during the reset.
e2e_start_xvfb() {
    e2e_start_server xvfb -screen 0 "${E2E_SCREEN:-1280x1024x24}" -noreset
    DISPLAY=$E2E_SERVER_DISPLAY
    export DISPLAY
    unset XAUTHORITY WAYLAND_DISPLAY
}

# Starts the program on the private display, in directory $2 (default: a scratch directory),
# with the command-line arguments that follow, if any.
e2e_start_app() {
    local exe=$1 dir=${2:-$E2E_TMP}
    [[ $exe == /* ]] || exe=$PWD/$exe
    [[ -x $exe ]] || e2e_fail "no executable at $exe"
    (cd "$dir" && QT_QPA_PLATFORM=xcb exec "$exe" "${@:3}") >"$E2E_TMP/app.log" 2>&1 </dev/null &
    E2E_APP_PID=$!
    e2e_track "$E2E_APP_PID"
}

# shellcheck disable=SC2016 # the $ is a character of the pattern
e2e_regex_quote() { sed 's/[][\.*^$(){}?+|/]/\\&/g' <<<"$1"; }

# Sets E2E_WINDOW to the mapped window named exactly $1; returns 1 when there is none.
e2e_find_window() {
    local ids
    ids=$(xdotool search --onlyvisible --name "^$(e2e_regex_quote "$1")\$" 2>/dev/null) || return 1
    E2E_WINDOW=${ids%%$'\n'*}
    [[ -n $E2E_WINDOW ]]
}

e2e_app_gone() { [[ -n $E2E_APP_PID ]] && ! kill -0 "$E2E_APP_PID" 2>/dev/null; }

e2e_find_window_or_app_gone() { e2e_find_window "$1" || e2e_app_gone; }

# Sets E2E_FIRST to "main" or "error" by which window is mapped, E2E_WINDOW to it.
e2e_main_or_error_window() {
    if e2e_find_window "$E2E_MAIN_TITLE"; then
        E2E_FIRST=main
    elif e2e_find_window Error; then
        E2E_FIRST=error
    else
        return 1
    fi
}

# Waits for the first window, the main window or the "Error" dialog (e2e_main_or_error_window);
# $1 names the case in the failure.
e2e_wait_first_window() {
    e2e_poll e2e_main_or_error_window || e2e_fail "$1: no window appeared within ${E2E_TIMEOUT}s"
}

# Waits for a mapped window named exactly $1 and sets E2E_WINDOW to it.
e2e_wait_window() {
    e2e_poll e2e_find_window_or_app_gone "$1" ||
        e2e_fail "no window named \"$1\" within ${E2E_TIMEOUT}s"
    ! e2e_app_gone || e2e_fail "the program ended before a window named \"$1\" was mapped"
}

e2e_focus() {
    timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$1" ||
        e2e_fail "window $1 did not take the focus"
}

# Starts the program as a user does and gives its main window, E2E_WINDOW, the keyboard focus;
# every cell must be white then.
e2e_open_main() {
    e2e_start_app "$1"
    e2e_wait_window "$E2E_MAIN_TITLE"
    e2e_focus "$E2E_WINDOW"
    e2e_expect_cells "$E2E_WINDOW" 00000000 "at start"
}

e2e_type() { xdotool type --delay 30 "$1"; }
e2e_key() { xdotool key --delay 30 "$@"; }

e2e_shot() {
    e2e_last_shot="$E2E_TMP/shot.png"
    timeout "$E2E_TIMEOUT" import -window root "$e2e_last_shot" || e2e_fail "screenshot failed"
}

# Prints "r,g,b" (0..255) of the last screenshot for each x y pair given, one a line.
e2e_pixels() {
    local format="" x y
    while (($# >= 2)); do
        x=$1 y=$2
        shift 2
        format+="%[fx:int(255*p{$x,$y}.r+0.5)],%[fx:int(255*p{$x,$y}.g+0.5)]"
        format+=",%[fx:int(255*p{$x,$y}.b+0.5)]\n"
    done
    convert "$e2e_last_shot" -format "$format" info:
}

# Sets E2E_ORIGIN_X/Y to the screen position of the client area of window $1.
e2e_client_origin() {
    local X="" Y="" line
    while IFS= read -r line; do
        case $line in
        X=*) X=${line#X=} ;;
        Y=*) Y=${line#Y=} ;;
        esac
    done < <(xdotool getwindowgeometry --shell "$1" 2>/dev/null)
    [[ -n $X && -n $Y ]] || e2e_fail "no geometry for window $1"
    E2E_ORIGIN_X=$X E2E_ORIGIN_Y=$Y
}

e2e_colour_name() {
    case $1 in
    255,0,0) echo red ;;
    255,255,255) echo white ;;
    *) echo "rgb($1)" ;;
    esac
}

# The fills that the eight hex digits $1 stand for, cell 1 first: bit i-1 set, cell i red.
e2e_expected_fills() {
    local word=$((16#$1)) i
    for ((i = 1; i <= 32; i++)); do
        if (((word >> (i - 1)) & 1)); then echo red; else echo white; fi
    done
}

# Sets E2E_FILLS to the fills of the 32 cells of window $1 as the screen shows them now.
e2e_read_fills() {
    local points=() i colour
    e2e_client_origin "$1"
    for ((i = 1; i <= 32; i++)); do
        points+=($((E2E_ORIGIN_X + $(e2e_cell_x $i))) $((E2E_ORIGIN_Y + $(e2e_cell_y $i))))
    done
    e2e_shot
    E2E_FILLS=()
    while IFS= read -r colour; do
        E2E_FILLS+=("$(e2e_colour_name "$colour")")
    done < <(e2e_pixels "${points[@]}")
    ((${#E2E_FILLS[@]} == 32)) || e2e_fail "could not read the cells from the screenshot"
}

e2e_fills_match() {
    e2e_read_fills "$1"
    [[ "${E2E_FILLS[*]}" == "${e2e_want[*]}" ]]
}

# Waits until the cells of window $1 show the error word $2 (8 hex digits); $3 names the step.
e2e_expect_cells() {
    local window=$1 code=$2 step=$3 i report=""
    mapfile -t e2e_want < <(e2e_expected_fills "$code")
    if ! e2e_poll e2e_fills_match "$window"; then
        for ((i = 0; i < 32; i++)); do
            [[ ${E2E_FILLS[i]} == "${e2e_want[i]}" ]] ||
                report+=$'\n'"  cell $((i + 1)): ${E2E_FILLS[i]}, expected ${e2e_want[i]}"
        done
        e2e_fail "$step: the cells do not show $code:$report"
    fi
    e2e_note "ok - $step: cells show $code"
}

e2e_clipboard_is() { [[ $(timeout 2 xclip -o -selection clipboard 2>/dev/null) == "$1" ]]; }

# Makes $1 the clipboard's text, served by an xclip that this script owns.
e2e_set_clipboard() {
    [[ -z $E2E_XCLIP_PID ]] || e2e_stop "$E2E_XCLIP_PID"
    printf '%s' "$1" >"$E2E_TMP/clipboard"
    xclip -quiet -selection clipboard -i "$E2E_TMP/clipboard" >/dev/null 2>&1 </dev/null &
    E2E_XCLIP_PID=$!
    e2e_track "$E2E_XCLIP_PID"
    e2e_poll e2e_clipboard_is "$1" || e2e_fail "could not set the clipboard to \"$1\""
}

# Asks window $2 to close as a window manager's close button does, through the helper $1 that
# sends it WM_DELETE_WINDOW.
e2e_close_window() {
    local helper=$1 window=$2
    "$helper" "$window" || e2e_fail "could not send WM_DELETE_WINDOW to window $window"
}

e2e_exited() { ! kill -0 "$1" 2>/dev/null; }

# Waits for the program to end and sets E2E_EXIT_STATUS to its exit status.
e2e_wait_app_exit() {
    e2e_poll e2e_exited "$E2E_APP_PID" ||
        e2e_fail "the program was still running ${E2E_TIMEOUT}s after its window was closed"
    # shellcheck disable=SC2034 # read by the test scripts
    if wait "$E2E_APP_PID"; then E2E_EXIT_STATUS=0; else E2E_EXIT_STATUS=$?; fi
    e2e_untrack "$E2E_APP_PID"
    E2E_APP_PID=""
}

# The system's interpreter, which has the AT-SPI bindings, whatever python3 is first on PATH.
E2E_PYTHON=/usr/bin/python3

# Types the code $3 into the main window $2, which shows no condition set at first, and checks
# its cells; then closes it through the helper $1 as a window manager does, and fails unless the
# program ends with status 0. $4 names the step.
e2e_decode_and_close() {
    local helper=$1 main=$2 code=$3 step=$4
    e2e_focus "$main"
    e2e_expect_cells "$main" 00000000 "$step, at start"
    e2e_type "$code"
    e2e_expect_cells "$main" "$code" "$step, typed $code"
    e2e_close_window "$helper" "$main"
    e2e_wait_app_exit
    [[ $E2E_EXIT_STATUS == 0 ]] || e2e_fail "$step: the program ended with status $E2E_EXIT_STATUS"
}

e2e_bus_ready() { [[ -s $E2E_TMP/bus ]] && kill -0 "$1" 2>/dev/null; }
e2e_a11y_bus_up() {
    timeout 2 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1
}

# A private session bus and accessibility bus beside the private X server, as a screen reader
# uses them; programs started afterwards with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 show on it.
e2e_start_accessibility_bus() {
    local bus_launcher=/usr/libexec/at-spi-bus-launcher tool bus_pid
    for tool in dbus-daemon "$bus_launcher" "$E2E_PYTHON"; do
        command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
    done
    "$E2E_PYTHON" -c 'import pyatspi' 2>/dev/null ||
        e2e_fail "the Python AT-SPI bindings are not installed"
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$E2E_TMP/bus" \
        >"$E2E_TMP/dbus.log" 2>&1 &
    bus_pid=$!
    e2e_track "$bus_pid"
    e2e_poll e2e_bus_ready "$bus_pid" ||
        e2e_fail "the session bus did not start: $(cat "$E2E_TMP/dbus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/bus")
    export DBUS_SESSION_BUS_ADDRESS
    "$bus_launcher" --launch-immediately --a11y=1 >"$E2E_TMP/atspi.log" 2>&1 &
    e2e_track $!
    e2e_poll e2e_a11y_bus_up ||
        e2e_fail "the accessibility bus did not start: $(cat "$E2E_TMP/atspi.log")"
}

# What the field's description says with the table $1 loaded and the code $2 (8 hex digits)
# typed: how many conditions are set and their names in cell order, or "none set".
e2e_expected_set() {
    local table=$1 word=$((16#$2)) i names="" count=0 caption
    local captions=()
    mapfile -t captions < <(iconv -f CP1252 -t UTF-8 "$table" | tr -d '\r' | head -n 32 |
        sed 's/&&/\x01/g; s/&//g; s/\x01/\&/g')
    for ((i = 0; i < 32; i++)); do
        (((word >> i) & 1)) || continue
        caption=${captions[i]:-}
        names+="${names:+, }${caption:-Bit $i}"
        count=$((count + 1))
    done
    if ((count == 0)); then echo "none set"; else echo "$count set: $names"; fi
}

# The main window's accessible tree as a screen reader reads it, on either system, with the
# table $1 loaded and the code $2 (8 hex digits) typed: one object a line, indented two spaces a
# level, in reading order, ROLE "NAME" [= "VALUE"] [checked] [focused] [described "TEXT"], and
# with $3 "relations" the label's label-for and the field's labelled-by, named by their targets
# (tests/e2e/read_tree.py, and tests/e2e-windows/screen_reader.cpp, which has no relations to
# read). Each cell is one check box named by its caption as drawn ("&" resolved) or "Bit N"
# when it has none, in cell order, after the panel's heading.
e2e_expected_tree() {
    local table=$1 code=$2 relations=${3:-} word i caption state label_for="" labelled_by=""
    word=$((16#$code))
    local captions=()
    mapfile -t captions < <(iconv -f CP1252 -t UTF-8 "$table" | tr -d '\r' | head -n 32 |
        sed 's/&&/\x01/g; s/&//g; s/\x01/\&/g')
    if [[ $relations == relations ]]; then
        label_for=' label-for "Error Code:"' labelled_by=' labelled-by "Error Code:"'
    fi
    printf '%s\n' "window \"$E2E_MAIN_TITLE\"" '  client ""' \
        '    label "Enter Error code that apears on ULVOX screen"' \
        "    label \"Error Code:\"$label_for" \
        "    text \"Error Code:\" = \"$code\" focused described \"$(e2e_expected_set "$table" "$code")\"$labelled_by" \
        '    graphic "ULVOX Error Codes"' '    client ""' '      label "Error table"'
    for ((i = 0; i < 32; i++)); do
        caption=${captions[i]:-}
        state=""
        (((word >> i) & 1)) && state=" checked"
        printf '      checkbox "%s"%s\n' "${caption:-Bit $i}" "$state"
    done
}

# Options of Qt, X11 and Windows that the program must not take, each row the arguments of one
# start as a shell splits them: the Linux and the Windows program are started with every row.
e2e_ignored_options=(
    "-qwindowtitle X"
    "-title X"
    "-geometry 200x150+0+0"
    "-qwindowgeometry 200x150+0+0"
    "-name other"
    "-platform offscreen"
    "-display :9999"
    "-reverse"
    "-style windows"
    "--help"
    "-stylesheet x.qss"
    "/?"
)

# e2e_same_picture ROW WANT SEEN: fails, keeping SEEN beside the test, unless the two pictures
# are the same pixel for pixel.
e2e_same_picture() {
    local differing
    differing=$(compare -metric AE "$2" "$3" null: 2>&1) || true
    if [[ $differing != 0 ]]; then
        cp "$3" "$PWD/$E2E_NAME-failure.png"
        e2e_fail "$1: $differing pixels of the window differ from a start without arguments" \
            "(picture in $PWD/$E2E_NAME-failure.png)"
    fi
}
