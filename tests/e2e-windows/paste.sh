# A paste of a text that is no hexadecimal number under Wine: the X clipboard reaches the field
# through Windows' clipboard, Shift+Insert fills the field from position 1 on, and the failure
# report comes up as a message box under the application's title, with the exact text and one
# OK button, while the main window takes no input. Once it is answered the program goes on.
# Usage: bash paste.sh PROGRAM.exe window_probe.exe SEND_WM_DELETE TABLE
# shellcheck source=tests/e2e-windows/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
table=$4

win_begin "$1" "$2"
win_install "$E2E_TMP/app" "$table"
win_start_app "$E2E_TMP/app"
e2e_wait_window "$E2E_MAIN_TITLE"
main=$E2E_WINDOW
e2e_focus "$main"
e2e_expect_cells "$main" 00000000 "at start"

e2e_type 000000A5
e2e_expect_cells "$main" 000000A5 "typed 000000A5"

# Pasted at position 1 with nothing selected, the three letters overwrite three digits.
e2e_set_clipboard xyz
e2e_key Home shift+Insert
win_read_box "$E2E_MAIN_TITLE"
want="'\$xyz000A5' is not a valid integer value."
[[ $WIN_BOX_TEXT == "$want" ]] ||
    e2e_fail "the report reads $(win_visible "$WIN_BOX_TEXT"), expected $(win_visible "$want")"
[[ $WIN_BOX_BUTTONS == OK ]] || e2e_fail "the report's buttons are \"$WIN_BOX_BUTTONS\", expected OK"
e2e_note "ok - pasting xyz reports \"$want\" with one OK button"
win_window_state "$E2E_MAIN_TITLE"
[[ $WIN_ENABLED == 0 ]] || e2e_fail "the main window takes input while the report is shown"
e2e_note "ok - the main window is disabled while the report is shown"

win_dismiss_box "$E2E_MAIN_TITLE" "$main"
win_window_state "$E2E_MAIN_TITLE"
[[ $WIN_ENABLED == 1 ]] || e2e_fail "the main window stays disabled after the report"
e2e_expect_cells "$main" 000000A5 "after the report, the cells keep their fills"

# Typing over the whole text replaces every offending character: no further report.
e2e_focus "$main"
e2e_key Home shift+End
e2e_type 80000001
e2e_expect_cells "$main" 80000001 "typed 80000001 over the pasted text"
win_box_gone "$E2E_MAIN_TITLE" || e2e_fail "a report came up although the text is a number again"
e2e_note "ok - no report once the text is a number again"
