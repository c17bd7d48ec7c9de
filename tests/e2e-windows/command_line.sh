# The Windows program under Wine takes no command-line arguments: started with any option of
# Qt, X11 or Windows, its main window has the title, place, outer size, class and contents of a
# start without one, and closing it ends the program with status 0. Each row is one start,
# compared with a start without arguments.
# Usage: bash command_line.sh PROGRAM.exe window_probe.exe SEND_WM_DELETE TABLE
# shellcheck source=tests/e2e-windows/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
send_wm_delete=$3 table=$4

win_begin "$1" "$2"
win_install "$E2E_TMP/app" "$table"
# A style sheet that would paint every control, should the program ever read it.
printf '* { background: rgb(0, 128, 0); color: rgb(255, 0, 255); }\n' >"$E2E_TMP/app/x.qss"

# Sets seen_outer, seen_client and seen_class of the main window of a start with the arguments
# "$@" and its client area's picture in $E2E_TMP/seen.png, then closes it.
look_at_start() {
    win_start_app "$E2E_TMP/app" "$@"
    e2e_wait_window "$E2E_MAIN_TITLE"
    local window=$E2E_WINDOW previous=""
    win_window_state "$E2E_MAIN_TITLE"
    seen_outer=$WIN_OUTER seen_client=$WIN_CLIENT seen_class=$WIN_CLASS
    # Drawn once the cells show, white; the picture is taken when two in a row agree.
    e2e_expect_cells "$window" 00000000 "${*:-without arguments}" >/dev/null
    for _ in {1..20}; do
        timeout "$E2E_TIMEOUT" import -window "$window" "$E2E_TMP/seen.png" ||
            e2e_fail "no picture of the window"
        [[ -n $previous ]] && cmp -s "$previous" "$E2E_TMP/seen.png" && break
        cp "$E2E_TMP/seen.png" "$E2E_TMP/previous.png"
        previous=$E2E_TMP/previous.png
        sleep 0.3
    done
    e2e_close_window "$send_wm_delete" "$window"
    e2e_wait_app_exit
    [[ $E2E_EXIT_STATUS == 0 ]] || e2e_fail "${*:-without arguments}: closing the window" \
        "ended the program with status $E2E_EXIT_STATUS"
}

look_at_start
want_outer=$seen_outer want_client=$seen_client want_class=$seen_class
cp "$E2E_TMP/seen.png" "$E2E_TMP/want.png"
[[ $want_outer == "621 184 368 554" ]] ||
    e2e_fail "without arguments the outer rectangle is $want_outer, expected 621 184 368 554"
[[ -n $want_class ]] || e2e_fail "without arguments the window has no class name"
e2e_note "ok - without arguments: \"$E2E_MAIN_TITLE\", class $want_class, at $want_outer"

for row in "${e2e_ignored_options[@]}"; do
    read -ra arguments <<<"$row"
    look_at_start "${arguments[@]}"
    [[ $seen_class == "$want_class" ]] || e2e_fail "$row: the window's class is $seen_class"
    [[ $seen_outer == "$want_outer" && $seen_client == "$want_client" ]] ||
        e2e_fail "$row: the window lies at $seen_outer (client area $seen_client)," \
            "not at $want_outer ($want_client)"
    e2e_same_picture "$row" "$E2E_TMP/want.png" "$E2E_TMP/seen.png"
    e2e_note "ok - $row: the same window"
done
