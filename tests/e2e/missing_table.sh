# No error table beside the executable: the "Error" dialog is the first window on the screen, and
# the main window comes only after the dialog is closed with Return, and still decodes. The
# executable is started through a symbolic link, from a directory that holds a table of its own,
# and another table lies beside the link: neither of them is the one beside the executable.
# Usage: bash missing_table.sh PROGRAM
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
program=$1

e2e_begin
exe_name=$(basename "$program")
mkdir -p "$E2E_TMP/real" "$E2E_TMP/link" "$E2E_TMP/cwd"
cp "$program" "$E2E_TMP/real/"
ln -s "$E2E_TMP/real/$exe_name" "$E2E_TMP/link/$exe_name"
for decoy in "$E2E_TMP/link" "$E2E_TMP/cwd"; do
    printf 'Decoy condition\r\n' >"$decoy/Ulvox_Error.dat"
done

e2e_start_app "$E2E_TMP/link/$exe_name" "$E2E_TMP/cwd"

e2e_wait_first_window "without a table"
[[ $E2E_FIRST == error ]] || e2e_fail "the main window came first, without an Error dialog:" \
    "a table was read from beside the symbolic link or from the working directory"
dialog=$E2E_WINDOW
e2e_note "ok - the Error dialog is the first window"

e2e_focus "$dialog"
e2e_find_window "$E2E_MAIN_TITLE" && e2e_fail "the main window is mapped while the Error dialog is open"
e2e_key Return
e2e_wait_window "$E2E_MAIN_TITLE"
main=$E2E_WINDOW
e2e_find_window Error && e2e_fail "the Error dialog is still mapped beside the main window"
e2e_note "ok - Return closes the dialog, and the main window follows"

e2e_focus "$main"
e2e_expect_cells "$main" 00000000 "at start"
e2e_type 00000001
e2e_expect_cells "$main" 00000001 "typed 00000001"
