# The decoder window as a screen reader meets it over AT-SPI: a private session bus and
# accessibility bus beside the private X server, the program on them, and read_accessible.py
# reading the window's labels, entry field and cells and typing codes into the field.
# Usage: bash accessibility.sh PROGRAM
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
program=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bus_launcher=/usr/libexec/at-spi-bus-launcher
# The system's interpreter, which has the AT-SPI bindings, whatever python3 is first on PATH.
python=/usr/bin/python3

e2e_begin
for tool in dbus-daemon "$bus_launcher" "$python"; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
done
"$python" -c 'import pyatspi' 2>/dev/null || e2e_fail "the Python AT-SPI bindings are not installed"

bus_ready() { [[ -s $E2E_TMP/bus ]] && kill -0 "$1" 2>/dev/null; }
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$E2E_TMP/bus" \
    >"$E2E_TMP/dbus.log" 2>&1 &
bus_pid=$!
e2e_track "$bus_pid"
e2e_poll bus_ready "$bus_pid" || e2e_fail "the session bus did not start: $(cat "$E2E_TMP/dbus.log")"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/bus")
export DBUS_SESSION_BUS_ADDRESS

"$bus_launcher" --launch-immediately --a11y=1 >"$E2E_TMP/atspi.log" 2>&1 &
e2e_track $!
a11y_bus_up() { timeout 2 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1; }
e2e_poll a11y_bus_up || e2e_fail "the accessibility bus did not start: $(cat "$E2E_TMP/atspi.log")"

# The program's table: the sample, copied beside it by the build.
table=$(dirname "$program")/Ulvox_Error.dat
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 e2e_start_app "$program"
e2e_wait_window "$E2E_MAIN_TITLE"
e2e_focus "$E2E_WINDOW"
timeout 120 "$python" "$here/read_accessible.py" "$E2E_MAIN_TITLE" "$table" \
    000000A5 80000001 FFFFFFFF 00000000 2>"$E2E_TMP/reader.log" | sed "s/^/$E2E_NAME: /" ||
    e2e_fail "$(cat "$E2E_TMP/reader.log")"
