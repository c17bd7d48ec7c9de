# Started where a display can be opened, the program opens its window there, whatever else the
# environment names: X11 first when both X11 and Wayland are live, the next display when one
# fails its probe, the entries of a QT_QPA_PLATFORM list in their order; on an X server with one
# client place left; on one that has no other client, which resets when its last one leaves;
# and with standard descriptors closed, where the window still maps, decodes and closes with
# status 0.
# Usage: bash display_start.sh PROGRAM SEND_WM_DELETE
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
program=$1
send_wm_delete=$2
peer=("$E2E_PYTHON" "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/display_peer.py")

e2e_begin
command -v weston >/dev/null || e2e_fail "weston is not installed"
mkdir -p "$E2E_TMP/app"
cp "$program" "$E2E_TMP/app/"
printf 'Motor stall\r\nDoor open\r\n' >"$E2E_TMP/app/Ulvox_Error.dat"
exe=$E2E_TMP/app/$(basename "$program")
runtime=$E2E_TMP/runtime
mkdir -m 700 "$runtime"
# A display that no server answers on.
e2e_unused_display
gone=$E2E_UNUSED_DISPLAY

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=weston --idle-time=0 --no-config \
    >"$E2E_TMP/weston.log" 2>&1 </dev/null &
e2e_track $!
e2e_poll e2e_path_ready "$runtime/weston" $! ||
    e2e_fail "weston did not start: $(tail -n 20 "$E2E_TMP/weston.log")"
"${peer[@]}" wayland close "$runtime/peer-close" 2>>"$E2E_TMP/peers.log" &
e2e_track $!
e2e_poll e2e_path_ready "$runtime/peer-close" $! || e2e_fail "the closing compositor did not start"

# Starts the program from its directory with the variables $1 (besides unsetting the others),
# through the starter $2 if any, with the standard descriptors $3 ("1 2" or "0 2") closed.
start_row() {
    local assignments=() starter=() command
    read -ra assignments <<<"$1"
    read -ra starter <<<"${2:-}"
    command=(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM
        -u XDG_RUNTIME_DIR "${assignments[@]}" "${starter[@]}" "$exe")
    : >"$E2E_TMP/app.log"
    case ${3:-} in
    "") (cd "$E2E_TMP/app" && exec "${command[@]}") >"$E2E_TMP/app.log" 2>&1 </dev/null & ;;
    "1 2") (cd "$E2E_TMP/app" && exec "${command[@]}" 1>&- 2>&-) </dev/null & ;;
    "0 2") (cd "$E2E_TMP/app" && exec "${command[@]}" 0<&- 2>&-) >"$E2E_TMP/app.log" & ;;
    *) e2e_fail "no way to start with descriptors $3 closed" ;;
    esac
    E2E_APP_PID=$!
    e2e_track "$E2E_APP_PID"
}

logged() { grep -qF -- "$1" "$E2E_TMP/app.log" || e2e_app_gone; }

at_runtime="XDG_RUNTIME_DIR=$runtime"
# variables | the display the window must open on | starter | closed descriptors
cases=(
    "DISPLAY=$DISPLAY WAYLAND_DISPLAY=weston $at_runtime|x11"
    "DISPLAY=$DISPLAY WAYLAND_DISPLAY=peer-close $at_runtime|x11"
    "QT_QPA_PLATFORM=wayland;xcb DISPLAY=$DISPLAY|x11|${peer[*]} hand close"
    "DISPLAY=:$gone WAYLAND_DISPLAY=weston WAYLAND_DEBUG=client $at_runtime|wayland"
    "QT_QPA_PLATFORM=xcb;wayland DISPLAY=:$gone WAYLAND_DISPLAY=weston WAYLAND_DEBUG=client $at_runtime|wayland"
    "DISPLAY=$DISPLAY|x11||1 2"
    "DISPLAY=$DISPLAY|x11||0 2"
)
for row in "${cases[@]}"; do
    IFS='|' read -r variables where runner closed <<<"$row"
    step="with $variables${runner:+, started by ${runner##* hand }}${closed:+, descriptors $closed closed}"
    start_row "$variables" "$runner" "$closed"
    if [[ $where == wayland ]]; then
        e2e_poll logged "set_title(\"$E2E_MAIN_TITLE\")" ||
            e2e_fail "$step: no Wayland window within ${E2E_TIMEOUT}s"
        ! e2e_app_gone || e2e_fail "$step: the program ended before its Wayland window"
        e2e_find_window "$E2E_MAIN_TITLE" && e2e_fail "$step: a window was opened on X11 too"
        e2e_stop "$E2E_APP_PID"
        e2e_note "ok - $step: the window opened on Wayland"
        continue
    fi
    e2e_poll e2e_find_window_or_app_gone "$E2E_MAIN_TITLE" ||
        e2e_fail "$step: no window on X11 within ${E2E_TIMEOUT}s"
    ! e2e_app_gone || e2e_fail "$step: the program ended before its window was mapped"
    if [[ -n $closed ]]; then
        e2e_focus "$E2E_WINDOW"
        e2e_type "DEADBEEF"
        e2e_expect_cells "$E2E_WINDOW" DEADBEEF "$step" >/dev/null
    fi
    e2e_close_window "$send_wm_delete" "$E2E_WINDOW"
    e2e_wait_app_exit
    ((E2E_EXIT_STATUS == 0)) || e2e_fail "$step: exit status $E2E_EXIT_STATUS after closing"
    e2e_note "ok - $step: the window opened on X11${closed:+, decoded} and closed with status 0"
done

# An X server of this test with the options "$@": server_pid and server_display.
start_server() {
    e2e_start_server server "$@"
    server_pid=$E2E_SERVER_PID server_display=$E2E_SERVER_DISPLAY
}

# An X server with one client place left, which the program must take for itself alone.
start_server -noreset -maxclients 64
"${peer[@]}" fill "$server_display" "$E2E_TMP/fill" 2>>"$E2E_TMP/peers.log" &
filler=$!
e2e_track "$filler"
e2e_poll grep -qsx full "$E2E_TMP/fill" || e2e_fail "the X server could not be filled"
start_row "DISPLAY=$server_display"
mapped_or_gone() { grep -qsx mapped "$E2E_TMP/fill" || e2e_app_gone; }
e2e_poll mapped_or_gone || e2e_fail "with one client place left: no window within ${E2E_TIMEOUT}s"
! e2e_app_gone || e2e_fail "with one client place left: the program ended: $(cat "$E2E_TMP/app.log")"
e2e_stop "$E2E_APP_PID"
e2e_stop "$filler"
e2e_stop "$server_pid"
e2e_note "ok - with one client place left on the X server, the window opened"

# X servers that reset when their last client leaves, the program their first client: it opens
# its window each time. Only what runs a second after the start connects besides it.
for start in 1 2 3 4; do
    start_server
    start_row "DISPLAY=$server_display"
    sleep 1
    ! e2e_app_gone || e2e_fail "start $start on a server without other clients: the program ended:" \
        "$(cat "$E2E_TMP/app.log")"
    DISPLAY=$server_display e2e_wait_window "$E2E_MAIN_TITLE"
    e2e_stop "$E2E_APP_PID"
    e2e_stop "$server_pid"
done
e2e_note "ok - on X servers without other clients, the window opened at every start"
