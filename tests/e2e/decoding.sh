# The decoder window as a user meets it: it opens with every cell white, each code typed into the
# entry field turns exactly the cells of its set bits red, and closing the window by the window
# manager's protocol ends the program with exit status 0.
# Usage: bash decoding.sh PROGRAM SEND_WM_DELETE
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
program=$1 send_wm_delete=$2

e2e_begin
e2e_open_main "$program"
main=$E2E_WINDOW

# keys pressed first | digits typed | what it shows. The first code goes over the whole text
# that is selected at start; each later one is typed from position 1 on.
cases=(
    "|80000000|cell 32 is bit 31"
    "Home|000000A5|cells 1, 3, 6, 8: bits run left to right, then top to bottom"
    "Home|FFFFFFFF|every cell"
    "Home|0f0f0f0f|lower-case digits, red cells turning white"
)
for row in "${cases[@]}"; do
    IFS='|' read -r keys digits what <<<"$row"
    read -ra key_list <<<"$keys"
    ((${#key_list[@]} == 0)) || e2e_key "${key_list[@]}"
    e2e_type "$digits"
    e2e_expect_cells "$main" "$digits" "typed $digits ($what)"
done

e2e_close_window "$send_wm_delete" "$main"
e2e_wait_app_exit
[[ $E2E_EXIT_STATUS == 0 ]] || e2e_fail "closing the window ended the program with status $E2E_EXIT_STATUS"
e2e_note "ok - closing the window ends the program with status 0"
