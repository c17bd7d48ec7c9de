# The decoder window as a screen reader meets it over AT-SPI: a private session bus and
# accessibility bus beside the private X server, the program on them, read_tree.py reading the
# application's name and the window's whole tree, which is the one the Windows program gives
# Active Accessibility (tests/e2e-windows/screen_reader.sh), and read_accessible.py reading the
# window's labels, entry field and cells and typing codes into the field.
# Usage: bash accessibility.sh PROGRAM
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
program=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

e2e_begin
e2e_start_accessibility_bus

# The program's table: the sample, copied beside it by the build.
table=$(dirname "$program")/Ulvox_Error.dat
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 e2e_start_app "$program"
e2e_wait_window "$E2E_MAIN_TITLE"
e2e_focus "$E2E_WINDOW"

timeout 60 "$E2E_PYTHON" "$here/read_tree.py" "$E2E_MAIN_TITLE" >"$E2E_TMP/tree" \
    2>"$E2E_TMP/reader.log" || e2e_fail "$(cat "$E2E_TMP/reader.log")"
# The application is announced by the program's name; its id stays the window class.
{
    echo "application \"$E2E_MAIN_TITLE\""
    e2e_expected_tree "$table" 00000000 relations
} >"$E2E_TMP/tree.expected"
diff "$E2E_TMP/tree.expected" "$E2E_TMP/tree" >"$E2E_TMP/tree.diff" ||
    e2e_fail "the accessible tree differs (expected < > read):"$'\n'"$(cat "$E2E_TMP/tree.diff")"
e2e_note "ok - the application and the tree in reading order: the heading, the label for the field, the focused field labelled by it and saying what is set, the named logo, the grid's heading and one check box per cell in cell order"

timeout 120 "$E2E_PYTHON" "$here/read_accessible.py" "$E2E_MAIN_TITLE" "$table" \
    000000A5 80000001 FFFFFFFF 00000000 2>"$E2E_TMP/reader.log" | sed "s/^/$E2E_NAME: /" ||
    e2e_fail "$(cat "$E2E_TMP/reader.log")"
