# Started where no display can be opened, the program prints one line that says so, names each
# display it tried and why that one failed, and ends with status 1: no abort, no core dump, no
# hang, no message of Qt's or of the X client library, no window, and no byte of a server's
# shown raw. Among the cases: a live X server asked for a screen it lacks or a screen number
# that is negative or overflows; Qt platforms that do not exist or cannot start; X servers that
# refuse the connection, answer with garbage, never answer or are stopped; Wayland sockets that
# nobody listens on, that close, answer with garbage or with an error, or never answer, through
# WAYLAND_DISPLAY and handed down in WAYLAND_SOCKET. A silent server costs the probe's deadline.
# Usage: bash no_display.sh PROGRAM
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
program=$1
exe_name=$(basename "$program")
peer=("$E2E_PYTHON" "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/display_peer.py")

e2e_begin
e2e_unused_display
gone_display=:$E2E_UNUSED_DISPLAY
runtime=$E2E_TMP/runtime
mkdir -m 700 "$runtime"
# A socket that a compositor left behind: it exists, and refuses every connection.
"$E2E_PYTHON" -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' \
    "$runtime/wayland-gone" || e2e_fail "could not make a socket without a listener"
# The live server of this test, asked for its second screen, which it does not have.
no_screen=$DISPLAY.1

# Compositors that misbehave, one socket for each way, in $runtime/peer-MODE.
for mode in close close-soon garbage error silent; do
    "${peer[@]}" wayland "$mode" "$runtime/peer-$mode" 2>>"$E2E_TMP/peers.log" &
    e2e_track $!
    e2e_poll e2e_path_ready "$runtime/peer-$mode" $! || e2e_fail "the $mode compositor did not start"
done
# X servers that misbehave, on displays of their own: x11_MODE holds the display.
for mode in silent garbage refuse; do
    "${peer[@]}" x11 "$mode" "$E2E_TMP/x11-$mode" 2>>"$E2E_TMP/peers.log" &
    e2e_track $!
    e2e_poll e2e_path_ready "$E2E_TMP/x11-$mode" $! || e2e_fail "the $mode X server did not start"
    e2e_poll grep -q . "$E2E_TMP/x11-$mode" || e2e_fail "the $mode X server has no display"
    printf -v "x11_${mode}" ':%s' "$(cat "$E2E_TMP/x11-$mode")"
done
# A real X server that takes connections and never answers them: stopped.
e2e_start_server stopped
stopped_pid=$E2E_SERVER_PID stopped_display=$E2E_SERVER_DISPLAY
kill -STOP "$stopped_pid"
# A real X server that wants a cookie, and an authority file without one.
# One MIT-MAGIC-COOKIE-1 entry of the authority file's format; the server takes every entry's
# cookie, whatever its address.
"$E2E_PYTHON" -c '
import struct, sys
field = lambda b: struct.pack(">H", len(b)) + b
entry = struct.pack(">H", 256) + field(b"here") + field(b"0") + field(b"MIT-MAGIC-COOKIE-1")
open(sys.argv[1], "wb").write(entry + field(bytes(range(16))))' "$E2E_TMP/server-cookies" ||
    e2e_fail "could not write the server's cookie"
: >"$E2E_TMP/no-cookies"
e2e_start_server locked -auth "$E2E_TMP/server-cookies"
locked_display=$E2E_SERVER_DISPLAY

prefix="$exe_name: no display could be opened"
no_wayland="WAYLAND_DISPLAY is not set"
no_x11="DISPLAY is not set"
at_runtime="XDG_RUNTIME_DIR=$runtime"
hand=("${peer[*]}" hand)
# variables given to the program (besides unsetting the others) | the line it must print |
# what starts it, when not itself (a peer that hands it a connection in WAYLAND_SOCKET=9)
cases=(
    "|$prefix ($no_x11; $no_wayland)"
    "DISPLAY=$gone_display|$prefix (DISPLAY=\"$gone_display\" could not be opened: no X server listens there; $no_wayland)"
    "WAYLAND_DISPLAY=nothing-here $at_runtime|$prefix ($no_x11; WAYLAND_DISPLAY=\"nothing-here\" could not be opened: no compositor listens there)"
    "WAYLAND_DISPLAY=nothing-here|$prefix ($no_x11; WAYLAND_DISPLAY=\"nothing-here\" could not be opened: XDG_RUNTIME_DIR is not set to a directory)"
    "QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=nothing-here|$prefix (QT_QPA_PLATFORM=\"xcb\"; $no_x11)"
    "QT_QPA_PLATFORM=wayland $at_runtime|$prefix (QT_QPA_PLATFORM=\"wayland\"; WAYLAND_DISPLAY is not set and \"wayland-0\" could not be opened: no compositor listens there)"
    "WAYLAND_DISPLAY=wayland-gone $at_runtime|$prefix ($no_x11; WAYLAND_DISPLAY=\"wayland-gone\" could not be opened: no compositor listens there)"
    "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-gone $at_runtime|$prefix (QT_QPA_PLATFORM=\"wayland\"; WAYLAND_DISPLAY=\"wayland-gone\" could not be opened: no compositor listens there)"
    "QT_QPA_PLATFORM=wayland WAYLAND_SOCKET=0|$prefix (QT_QPA_PLATFORM=\"wayland\"; WAYLAND_SOCKET=\"0\" could not be opened: it is no open socket)"
    "QT_QPA_PLATFORM=bogus DISPLAY=$DISPLAY|$prefix (QT_QPA_PLATFORM=\"bogus\" could not be started)"
    "QT_QPA_PLATFORM=linuxfb:fb=$E2E_TMP/no-framebuffer|$prefix (QT_QPA_PLATFORM=\"linuxfb:fb=$E2E_TMP/no-framebuffer\" could not be started)"
    # Screens the live server lacks, and numbers that are no screen's or overflow.
    "DISPLAY=$no_screen|$prefix (DISPLAY=\"$no_screen\" could not be opened: the X server has only screen 0; $no_wayland)"
    "QT_QPA_PLATFORM=xcb DISPLAY=$no_screen|$prefix (QT_QPA_PLATFORM=\"xcb\"; DISPLAY=\"$no_screen\" could not be opened: the X server has only screen 0)"
    "DISPLAY=$DISPLAY.-1|$prefix (DISPLAY=\"$DISPLAY.-1\" could not be opened: it is no X display name ([host]:display[.screen]); $no_wayland)"
    "DISPLAY=unix$DISPLAY.-1|$prefix (DISPLAY=\"unix$DISPLAY.-1\" could not be opened: it is no X display name ([host]:display[.screen]); $no_wayland)"
    "DISPLAY=$DISPLAY.2147483648|$prefix (DISPLAY=\"$DISPLAY.2147483648\" could not be opened: the X server has only screen 0; $no_wayland)"
    "DISPLAY=$DISPLAY.4294967295|$prefix (DISPLAY=\"$DISPLAY.4294967295\" could not be opened: the X server has only screen 0; $no_wayland)"
    "DISPLAY=$DISPLAY.4294967296|$prefix (DISPLAY=\"$DISPLAY.4294967296\" could not be opened: the X server has only screen 0; $no_wayland)"
    # X servers that refuse, with their reason escaped, that send garbage or never answer.
    "DISPLAY=$locked_display XAUTHORITY=$E2E_TMP/no-cookies|$prefix (DISPLAY=\"$locked_display\" could not be opened: the X server refused the connection: \"Authorization required, but no authorization protocol specified\"; $no_wayland)"
    "DISPLAY=$x11_refuse|$prefix (DISPLAY=\"$x11_refuse\" could not be opened: the X server refused the connection: \"no\\x1b[2J\\x00entry for you\"; $no_wayland)"
    "DISPLAY=$x11_garbage|$prefix (DISPLAY=\"$x11_garbage\" could not be opened: what it sent is not the X11 protocol; $no_wayland)"
    "DISPLAY=$x11_silent|$prefix (DISPLAY=\"$x11_silent\" could not be opened: the X server did not answer within 3 seconds; $no_wayland)"
    "DISPLAY=$stopped_display|$prefix (DISPLAY=\"$stopped_display\" could not be opened: the X server did not answer within 3 seconds; $no_wayland)"
    # Compositors that close, send garbage, answer with an error or never answer.
    "WAYLAND_DISPLAY=peer-close $at_runtime|$prefix ($no_x11; WAYLAND_DISPLAY=\"peer-close\" could not be opened: the compositor closed the connection)"
    "WAYLAND_DISPLAY=peer-close-soon $at_runtime|$prefix ($no_x11; WAYLAND_DISPLAY=\"peer-close-soon\" could not be opened: the compositor closed the connection)"
    "WAYLAND_DISPLAY=peer-garbage $at_runtime|$prefix ($no_x11; WAYLAND_DISPLAY=\"peer-garbage\" could not be opened: what it sent is not the Wayland protocol)"
    "WAYLAND_DISPLAY=peer-error $at_runtime|$prefix ($no_x11; WAYLAND_DISPLAY=\"peer-error\" could not be opened: the compositor answered with an error: \"invalid object 2 \\x1b[31mfrom the test\")"
    "WAYLAND_DISPLAY=peer-silent $at_runtime|$prefix ($no_x11; WAYLAND_DISPLAY=\"peer-silent\" could not be opened: the compositor did not answer within 3 seconds)"
    "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$runtime/peer-error|$prefix (QT_QPA_PLATFORM=\"wayland\"; WAYLAND_DISPLAY=\"$runtime/peer-error\" could not be opened: the compositor answered with an error: \"invalid object 2 \\x1b[31mfrom the test\")"
    "|$prefix ($no_x11; WAYLAND_SOCKET=\"9\" could not be opened: the compositor closed the connection)|${hand[*]} close-soon"
    "|$prefix ($no_x11; WAYLAND_SOCKET=\"9\" could not be opened: the compositor answered with an error: \"invalid object 2 \\x1b[31mfrom the test\")|${hand[*]} error"
    "|$prefix ($no_x11; WAYLAND_SOCKET=\"9\" could not be opened: what it sent is not the Wayland protocol)|${hand[*]} random"
    "QT_QPA_PLATFORM=wayland|$prefix (QT_QPA_PLATFORM=\"wayland\"; WAYLAND_SOCKET=\"9\" could not be opened: the compositor did not answer within 3 seconds)|${hand[*]} silent"
    # Every display named is tried, and each is named with its reason.
    "DISPLAY=$x11_garbage WAYLAND_DISPLAY=peer-error $at_runtime|$prefix (DISPLAY=\"$x11_garbage\" could not be opened: what it sent is not the X11 protocol; WAYLAND_DISPLAY=\"peer-error\" could not be opened: the compositor answered with an error: \"invalid object 2 \\x1b[31mfrom the test\")"
    "QT_QPA_PLATFORM=wayland;xcb DISPLAY=$x11_refuse|$prefix (QT_QPA_PLATFORM=\"wayland;xcb\"; WAYLAND_SOCKET=\"9\" could not be opened: the compositor closed the connection; DISPLAY=\"$x11_refuse\" could not be opened: the X server refused the connection: \"no\\x1b[2J\\x00entry for you\")|${hand[*]} close"
)
for row in "${cases[@]}"; do
    IFS='|' read -r variables want runner <<<"$row"
    read -ra assignments <<<"$variables"
    read -ra starter <<<"$runner"
    status=0
    started=$SECONDS
    timeout "$E2E_TIMEOUT" env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM \
        -u XDG_RUNTIME_DIR "${assignments[@]}" "${starter[@]}" "$program" >"$E2E_TMP/out" \
        2>"$E2E_TMP/err" </dev/null || status=$?
    step="with ${variables:-no display variable}${runner:+, started by ${starter[*]: -2}}"
    ((status == 1)) || e2e_fail "$step: exit status $status, not 1; it printed: $(cat -v "$E2E_TMP/err")"
    [[ ! -s $E2E_TMP/out ]] || e2e_fail "$step: it printed on stdout: $(cat -v "$E2E_TMP/out")"
    [[ $(cat "$E2E_TMP/err") == "$want" ]] ||
        e2e_fail "$step: it printed"$'\n'"$(cat -v "$E2E_TMP/err")"$'\n'"instead of"$'\n'"$want"
    e2e_note "ok - $step: status 1 after $((SECONDS - started)) s and \"$want\""
done
kill -CONT "$stopped_pid"
e2e_find_window "$E2E_MAIN_TITLE" && e2e_fail "a window was opened"
e2e_note "ok - no window was opened"
