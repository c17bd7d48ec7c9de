# The Windows program as a screen reader meets it: a second process under the same Wine asks
# for the main window's object with AccessibleObjectFromWindow, as a reader does, reads the tree
# (names, roles, the field's value, the cells' checked states) before and after a code is
# typed, and hears the focus, value and state change events, resolved with
# AccessibleObjectFromEvent.
# Usage: bash screen_reader.sh PROGRAM.exe window_probe.exe screen_reader.exe TABLE
# shellcheck source=tests/e2e-windows/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
reader=$3 table=$4
[[ $reader == /* ]] || reader=$PWD/$reader
code=000000A5

win_begin "$1" "$2"
[[ -f $reader ]] || e2e_fail "no screen reader at $reader"
# The captions as the cells show them: Windows-1252 lines, "&&" drawn as "&".
mapfile -t captions < <(iconv -f CP1252 -t UTF-8 "$table" | tr -d '\r' | head -n 32 |
    sed 's/&&/\&/g')

# A reader is running before the program starts, and hears it from its first focus on.
"$ULVOX_RUN_WINE" "$reader" events "$E2E_MAIN_TITLE" "$code" "$((E2E_TIMEOUT * 3))" \
    >"$E2E_TMP/events.raw" 2>>"$E2E_TMP/reader.log" &
watcher=$!
e2e_track "$watcher"
e2e_poll grep -q '^ready' "$E2E_TMP/events.raw" || e2e_fail "the screen reader did not start"

win_install "$E2E_TMP/app" "$table"
win_start_app "$E2E_TMP/app"
e2e_wait_window "$E2E_MAIN_TITLE"
main=$E2E_WINDOW
e2e_focus "$main"

# Reads the window's tree into $E2E_TMP/$1.tree.
read_tree() {
    "$ULVOX_RUN_WINE" "$reader" tree "$E2E_MAIN_TITLE" "$E2E_TIMEOUT" 2>>"$E2E_TMP/reader.log" |
        tr -d '\r' >"$E2E_TMP/$1.tree"
    ((PIPESTATUS[0] == 0)) ||
        e2e_fail "the screen reader cannot read the window: $(cat "$E2E_TMP/reader.log")"
}

# The 32 check buttons in the tree's order, one "NAME|0 or 1" a line (1: checked).
cells_of() {
    sed -n 's/^ *checkbutton "\(.*\)" \[\(.*\)\]$/\1|\2/p' "$1" |
        awk -F'|' '{ print $1 "|" ($2 ~ /(^| )checked( |$)/ ? 1 : 0) }'
}

# The cells as they should read for error word $1 (hex): cell 1 first.
expected_cells() {
    local word=$((16#$1)) i
    for ((i = 0; i < 32; i++)); do
        printf '%s|%d\n' "${captions[i]:-Bit $i}" $(((word >> i) & 1))
    done
}

# Checks tree $1 for the window's labels, the field with value $2 and the cells of word $2.
check_tree() {
    local tree=$E2E_TMP/$1.tree value=$2 name
    for name in "Error Code:" "Enter Error code that apears on ULVOX screen" "Error table"; do
        grep -qxE " *statictext \"$(e2e_regex_quote "$name")\" \[.*\]" "$tree" ||
            e2e_fail "no static text \"$name\" in the tree ($1):"$'\n'"$(cat "$tree")"
    done
    grep -qxE " *text \"Error Code:\" = \"$value\" \[.*focused.*\]" "$tree" ||
        e2e_fail "the field is not the focused text \"Error Code:\" of value $value ($1):"$'\n'"$(cat "$tree")"
    diff <(expected_cells "$value") <(cells_of "$tree") >"$E2E_TMP/cells.diff" ||
        e2e_fail "the cells read wrong for $value (expected < > read):"$'\n'"$(cat "$E2E_TMP/cells.diff")"
}

read_tree start
check_tree start 00000000
e2e_note "ok - the tree: the labels, the field \"Error Code:\" = 00000000 focused, 32 cells named by the table in cell order, none checked"

e2e_type "$code"
wait "$watcher" || e2e_fail "no value change to $code was heard: $(cat "$E2E_TMP/reader.log")"
e2e_untrack "$watcher"
tr -d '\r' <"$E2E_TMP/events.raw" >"$E2E_TMP/events"
event_seen() {
    grep -qxF "$1" "$E2E_TMP/events" || e2e_fail "no event \"$1\" heard; heard:"$'\n'"$(cat "$E2E_TMP/events")"
}
event_seen 'focus text "Error Code:" = "00000000" [focused focusable]'
event_seen "valuechange text \"Error Code:\" = \"$code\" [focused focusable]"
for cell in 1 3 6 8; do
    event_seen "statechange checkbutton \"${captions[cell - 1]}\" [checked readonly]"
done
e2e_note "ok - heard the field's focus and value change and the state changes of cells 1, 3, 6 and 8"

read_tree typed
check_tree typed "$code"
e2e_note "ok - after typing $code the field reads $code and cells 1, 3, 6 and 8 are checked"
