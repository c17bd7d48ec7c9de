# The decoder window as a screen reader meets it over AT-SPI: a private session bus and
# accessibility bus beside the private X server, the program on them, and read_accessible.py
# reading the window's labels, entry field and cells and typing codes into the field.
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
timeout 120 "$E2E_PYTHON" "$here/read_accessible.py" "$E2E_MAIN_TITLE" "$table" \
    000000A5 80000001 FFFFFFFF 00000000 2>"$E2E_TMP/reader.log" | sed "s/^/$E2E_NAME: /" ||
    e2e_fail "$(cat "$E2E_TMP/reader.log")"
