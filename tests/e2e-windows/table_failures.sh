# The error table under Wine when it cannot be read: missing, or held open for writing by
# another process (which itself lets others read and write it). Either way the "Error" dialog is
# the first window, names the table beside the executable by its Windows path (Wine's drive Z:
# is the Unix root; the directory's name is not in the code page), and once it is answered the
# main window opens, decodes, and closes with exit status 0. The same table, no longer held, is
# read without a dialog.
# Usage: bash table_failures.sh PROGRAM.exe window_probe.exe SEND_WM_DELETE TABLE
# shellcheck source=tests/e2e-windows/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
send_wm_delete=$3 table=$4

win_begin "$1" "$2"

holder=""
holder_ready() { grep -qx 'holding' "$E2E_TMP/holder.log" && kill -0 "$holder" 2>/dev/null; }
# Another process holds file $1 open for writing until stop_holder.
start_holder() {
    : >"$E2E_TMP/holder.log"
    "$ULVOX_RUN_WINE" "$WIN_PROBE" hold "$(win_path "$1")" >"$E2E_TMP/holder.log" 2>&1 </dev/null &
    holder=$!
    e2e_track "$holder"
    e2e_poll holder_ready || e2e_fail "could not hold the table open: $(cat "$E2E_TMP/holder.log")"
}
stop_holder() { e2e_stop "$holder"; }

# Closes the main window, E2E_WINDOW, and expects the program to end with status 0.
close_main() {
    e2e_close_window "$send_wm_delete" "$E2E_WINDOW"
    e2e_wait_app_exit
    [[ $E2E_EXIT_STATUS == 0 ]] || e2e_fail "$1: the program ended with status $E2E_EXIT_STATUS"
}

# case | table beside the executable
cases=(
    "missing|no"
    "held open for writing|yes"
)
for row in "${cases[@]}"; do
    IFS='|' read -r what with_table <<<"$row"
    dir="$E2E_TMP/${what// /-} Prüfstand Ω"
    if [[ $with_table == yes ]]; then
        win_install "$dir" "$table"
        start_holder "$dir/Ulvox_Error.dat"
    else
        win_install "$dir"
    fi
    win_start_app "$dir"
    e2e_wait_first_window "$what"
    [[ $E2E_FIRST == error ]] || e2e_fail "$what: the main window came first, without an Error dialog"

    win_read_box Error
    path=$(win_path "$dir/Ulvox_Error.dat")
    want="Loading ErrorCodes from file \"$path\" failed!"$'\r\n'"Cannot open file $path [EFOpenError]"
    [[ $WIN_BOX_TEXT == "$want" ]] ||
        e2e_fail "$what: the dialog reads $(win_visible "$WIN_BOX_TEXT"), expected $(win_visible "$want")"
    [[ $WIN_BOX_BUTTONS == OK ]] ||
        e2e_fail "$what: the dialog's buttons are \"$WIN_BOX_BUTTONS\", expected OK"
    e2e_find_window "$E2E_MAIN_TITLE" && e2e_fail "$what: the main window is mapped beside the dialog"
    e2e_note "ok - $what: the Error dialog comes first and names $path"

    win_dismiss_box Error
    e2e_wait_window "$E2E_MAIN_TITLE"
    e2e_focus "$E2E_WINDOW"
    e2e_type 00000001
    e2e_expect_cells "$E2E_WINDOW" 00000001 "$what: after the dialog, typed 00000001"
    close_main "$what"

    if [[ $with_table == yes ]]; then
        stop_holder
        win_start_app "$dir"
        e2e_wait_first_window "the same table, no longer held"
        [[ $E2E_FIRST == main ]] || e2e_fail "the table no longer held still gives the Error dialog"
        e2e_note "ok - the same table, no longer held, opens the main window at once"
        close_main "the same table, no longer held"
    fi
done
