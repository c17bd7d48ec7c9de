# script/run as a new user runs it after script/test: on a private X server it builds what is
# missing and opens the window with the sample table read, which decodes a typed code; closed as
# a window manager closes it, the program ends with status 0. Run by script/check-fresh in its
# fresh root, not by CTest: script/run builds in build/, where the tests run from.
# Usage: bash tests/e2e/script_run.sh SEND_WM_DELETE    (from the repository's root)
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
close_window=$1

e2e_begin
e2e_start_app "$PWD/script/run" "$PWD"
# script/run checks the packages and the build before it starts the program.
first_window_or_gone() { e2e_main_or_error_window || e2e_app_gone; }
E2E_TIMEOUT=300 e2e_poll first_window_or_gone || e2e_fail "script/run opened no window within 300 s"
! e2e_app_gone || e2e_fail "script/run ended before it opened a window"
[[ $E2E_FIRST == main ]] || e2e_fail "script/run showed an Error dialog: the sample table was not read"
e2e_decode_and_close "$close_window" "$E2E_WINDOW" 8000A0C1 script/run
e2e_note "ok - script/run opens the window, and closing it ends script/run with status 0"
