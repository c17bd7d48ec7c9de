# The Windows program's main window under Wine as a user meets it: its title, its place and
# outer size, the cells that typed codes turn red, and closing it by the window manager's
# protocol, which ends the process with exit status 0.
# Usage: bash main_window.sh PROGRAM.exe window_probe.exe SEND_WM_DELETE TABLE
# shellcheck source=tests/e2e-windows/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
send_wm_delete=$3 table=$4

win_begin "$1" "$2"
win_install "$E2E_TMP/app" "$table"
win_start_app "$E2E_TMP/app"
e2e_wait_window "$E2E_MAIN_TITLE"
main=$E2E_WINDOW
e2e_note "ok - a window titled \"$E2E_MAIN_TITLE\" is mapped"

win_window_state "$E2E_MAIN_TITLE"
[[ $WIN_OUTER == "621 184 368 554" ]] ||
    e2e_fail "the window's outer rectangle is $WIN_OUTER, expected 621 184 368 554"
e2e_note "ok - outer rectangle at 621,184, 368 x 554"
# Wine shows the client area as the X window: the cells are read where Windows put it.
x_geometry=$(xwininfo -id "$main" | awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
[[ $x_geometry == "$WIN_CLIENT" ]] ||
    e2e_fail "the X window lies at $x_geometry, the client area at $WIN_CLIENT"
e2e_note "ok - the X window is the client area, $WIN_CLIENT"

e2e_focus "$main"
e2e_expect_cells "$main" 00000000 "at start"
# keys pressed first | digits typed. The first code goes over the whole text, which is
# selected at start; each later one is typed from position 1 on.
cases=(
    "|80000001"
    "Home|FFFFFFFF"
    "Home|0000a5c3"
)
for row in "${cases[@]}"; do
    IFS='|' read -r keys digits <<<"$row"
    read -ra key_list <<<"$keys"
    ((${#key_list[@]} == 0)) || e2e_key "${key_list[@]}"
    e2e_type "$digits"
    e2e_expect_cells "$main" "$digits" "typed $digits"
done

e2e_close_window "$send_wm_delete" "$main"
e2e_wait_app_exit
[[ $E2E_EXIT_STATUS == 0 ]] || e2e_fail "closing the window ended the program with status $E2E_EXIT_STATUS"
e2e_note "ok - closing the window ends the program with status 0"
