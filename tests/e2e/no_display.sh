# Started where no display can be opened, the program prints one line that says so and names
# what it tried, and ends with status 1 at once: no abort, no core dump, no window. Among the
# cases: a live X server asked for a screen it lacks, Qt platforms that do not exist or cannot
# start, a Wayland socket that nobody listens on, and a handed-down one (WAYLAND_SOCKET) that is
# no socket: the program's standard input, /dev/null.
# Usage: bash no_display.sh PROGRAM
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
program=$1
exe_name=$(basename "$program")

e2e_begin
# A display number far above those that the test servers take (they take the lowest free one),
# without a server's lock: no server answers there. A number given up by a server just ended
# would not do: another test's server may take it at once.
gone=32000
while [[ -e /tmp/.X$gone-lock || -e /tmp/.X11-unix/X$gone ]]; do
    gone=$((gone + 1))
done
gone_display=:$gone
mkdir -m 700 "$E2E_TMP/runtime"
# A socket that a compositor left behind: it exists, and refuses every connection.
/usr/bin/python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' \
    "$E2E_TMP/runtime/wayland-gone" || e2e_fail "could not make a socket without a listener"
# The live server of this test, asked for its second screen, which it does not have.
no_screen=$DISPLAY.1

prefix="$exe_name: no display could be opened"
# variables given to the program (besides unsetting the others) | the line it must print
cases=(
    "|$prefix (DISPLAY is not set; WAYLAND_DISPLAY is not set)"
    "DISPLAY=$gone_display|$prefix (DISPLAY=\"$gone_display\" could not be opened; WAYLAND_DISPLAY is not set)"
    "WAYLAND_DISPLAY=nothing-here XDG_RUNTIME_DIR=$E2E_TMP/runtime|$prefix (DISPLAY is not set; WAYLAND_DISPLAY=\"nothing-here\" could not be opened)"
    "QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=nothing-here|$prefix (QT_QPA_PLATFORM=\"xcb\"; DISPLAY is not set)"
    "DISPLAY=$no_screen|$prefix (DISPLAY=\"$no_screen\" could not be opened; WAYLAND_DISPLAY is not set)"
    "QT_QPA_PLATFORM=xcb DISPLAY=$no_screen|$prefix (QT_QPA_PLATFORM=\"xcb\"; DISPLAY=\"$no_screen\" could not be opened)"
    "WAYLAND_DISPLAY=wayland-gone XDG_RUNTIME_DIR=$E2E_TMP/runtime|$prefix (DISPLAY is not set; WAYLAND_DISPLAY=\"wayland-gone\" could not be opened)"
    "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-gone XDG_RUNTIME_DIR=$E2E_TMP/runtime|$prefix (QT_QPA_PLATFORM=\"wayland\"; WAYLAND_DISPLAY=\"wayland-gone\" could not be opened)"
    "QT_QPA_PLATFORM=wayland WAYLAND_SOCKET=0|$prefix (QT_QPA_PLATFORM=\"wayland\"; WAYLAND_SOCKET=\"0\" could not be opened)"
    "QT_QPA_PLATFORM=bogus DISPLAY=$DISPLAY|$prefix (QT_QPA_PLATFORM=\"bogus\" could not be started)"
    "QT_QPA_PLATFORM=linuxfb:fb=$E2E_TMP/no-framebuffer|$prefix (QT_QPA_PLATFORM=\"linuxfb:fb=$E2E_TMP/no-framebuffer\" could not be started)"
)
for row in "${cases[@]}"; do
    IFS='|' read -r variables want <<<"$row"
    read -ra assignments <<<"$variables"
    status=0
    timeout "$E2E_TIMEOUT" env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM \
        -u XDG_RUNTIME_DIR "${assignments[@]}" "$program" >"$E2E_TMP/out" 2>"$E2E_TMP/err" \
        </dev/null || status=$?
    step="with ${variables:-no display variable}"
    ((status == 1)) || e2e_fail "$step: exit status $status, not 1; it printed: $(cat "$E2E_TMP/err")"
    [[ ! -s $E2E_TMP/out ]] || e2e_fail "$step: it printed on stdout: $(cat "$E2E_TMP/out")"
    [[ $(cat "$E2E_TMP/err") == "$want" ]] ||
        e2e_fail "$step: it printed"$'\n'"$(cat "$E2E_TMP/err")"$'\n'"instead of"$'\n'"$want"
    e2e_note "ok - $step: status 1 and \"$want\""
done
e2e_find_window "$E2E_MAIN_TITLE" && e2e_fail "a window was opened"
e2e_note "ok - no window was opened"
