# On Wayland, under a headless compositor of its own: the program finds the compositor with
# only WAYLAND_DISPLAY set, and each of its windows tells the compositor its own title and the
# desktop entry's app id, read from the client's protocol log (WAYLAND_DEBUG). The "Error"
# dialog comes when there is no table beside the executable, the main window when there is one.
# Usage: bash wayland.sh PROGRAM APP_ID
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
program=$1
app_id=$2
exe_name=$(basename "$program")

e2e_begin
command -v weston >/dev/null || e2e_fail "weston is not installed"
unset DISPLAY
export XDG_RUNTIME_DIR=$E2E_TMP/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=ulvox-e2e

weston_ready() { [[ -S $XDG_RUNTIME_DIR/$socket ]] && kill -0 "$1" 2>/dev/null; }
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --no-config \
    >"$E2E_TMP/weston.log" 2>&1 </dev/null &
weston_pid=$!
e2e_track "$weston_pid"
e2e_poll weston_ready "$weston_pid" || e2e_fail "weston did not start: $(tail -n 20 "$E2E_TMP/weston.log")"

# Starts the program from directory $1 with only WAYLAND_DISPLAY naming a display; its protocol
# log goes to $E2E_TMP/app.log.
start_on_wayland() {
    (cd "$1" && exec env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY="$socket" \
        WAYLAND_DEBUG=client "./$exe_name") >"$E2E_TMP/app.log" 2>&1 </dev/null &
    E2E_APP_PID=$!
    e2e_track "$E2E_APP_PID"
}

logged() { grep -qF -- "$1" "$E2E_TMP/app.log" || e2e_app_gone; }

# Waits until the program has told the compositor the title $1 and the entry's app id.
expect_toplevel() {
    local title=$1 step=$2 request
    for request in "set_title(\"$title\")" "set_app_id(\"$app_id\")"; do
        e2e_poll logged "$request" || e2e_fail "$step: no xdg_toplevel.$request within ${E2E_TIMEOUT}s"
        ! e2e_app_gone || e2e_fail "$step: the program ended before xdg_toplevel.$request"
    done
    # Any other title or app id would belong to a window that is not the program's.
    request=$(grep -oE 'xdg_toplevel@[0-9]+\.set_(title|app_id)\("[^"]*"\)' "$E2E_TMP/app.log" |
        grep -vxE "xdg_toplevel@[0-9]+\\.(set_title\\(\"$(e2e_regex_quote "$title")\"\\)|set_app_id\\(\"$(e2e_regex_quote "$app_id")\"\\))" |
        head -n 1) || true
    [[ -z $request ]] || e2e_fail "$step: the program also sent $request"
    e2e_note "ok - $step: titled \"$title\", app id $app_id"
}

mkdir -p "$E2E_TMP/bare" "$E2E_TMP/with-table"
cp "$program" "$E2E_TMP/bare/"
start_on_wayland "$E2E_TMP/bare"
expect_toplevel Error "the table's Error dialog"
e2e_stop "$E2E_APP_PID"

cp "$program" "$E2E_TMP/with-table/"
printf 'Motor stall\r\n' >"$E2E_TMP/with-table/Ulvox_Error.dat"
start_on_wayland "$E2E_TMP/with-table"
expect_toplevel "$E2E_MAIN_TITLE" "the main window"
