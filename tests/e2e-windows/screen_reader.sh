# The Windows program as a screen reader meets it: a second process under the same Wine asks
# for the main window's object with AccessibleObjectFromWindow, as a reader does, reads the
# whole tree before and after a code is typed (the tree that the Linux program gives AT-SPI,
# tests/e2e/accessibility.sh), asks what lies under the pointer, hears the focus, value, state
# and description change events, resolved with AccessibleObjectFromEvent, and follows the
# field's caret and selection through the system caret and the edit's queries.
# Usage: bash screen_reader.sh PROGRAM.exe window_probe.exe SEND_WM_DELETE TABLE, the reader
# (screen_reader.exe) named by ULVOX_SCREEN_READER
# shellcheck source=tests/e2e-windows/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
reader=${ULVOX_SCREEN_READER:?the screen reader is named by ULVOX_SCREEN_READER} table=$4
[[ $reader == /* ]] || reader=$PWD/$reader
code=000000A5

win_begin "$1" "$2"
[[ -f $reader ]] || e2e_fail "no screen reader at $reader"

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

# Sets READ to what the reader prints for its arguments after the title.
reader_says() {
    local command=$1
    shift
    READ=$("$ULVOX_RUN_WINE" "$reader" "$command" "$E2E_MAIN_TITLE" "$E2E_TIMEOUT" "$@" \
        2>>"$E2E_TMP/reader.log" | tr -d '\r') ||
        e2e_fail "the screen reader cannot read the window: $(cat "$E2E_TMP/reader.log")"
}

# The whole tree with code $1 typed.
expect_tree() {
    reader_says tree
    diff <(e2e_expected_tree "$table" "$1") <(printf '%s\n' "$READ") >"$E2E_TMP/tree.diff" ||
        e2e_fail "the tree with $1 typed differs (expected < > read):"$'\n'"$(cat "$E2E_TMP/tree.diff")"
}

expect_tree 00000000
e2e_note "ok - the tree in reading order: the heading, the label, the focused field reading 00000000 and saying none is set, the named logo, the grid's heading and one check box per cell in cell order"

# Over a caption, over a cell's fill beside it, and over the logo.
mapfile -t captions < <(iconv -f CP1252 -t UTF-8 "$table" | tr -d '\r' | head -n 32 |
    sed 's/&&/\x01/g; s/&//g; s/\x01/\&/g')
for cell in 1 6 32; do
    x=$((E2E_PANEL_X + 24 + 72 * ((cell - 1) % 4))) y=$((E2E_PANEL_Y + 36 + 48 * ((cell - 1) / 4)))
    for point in "$((x + 37)) $((y + 12))" "$((x + 2)) $((y + 46))"; do
        read -r px py <<<"$point"
        reader_says hit "$px" "$py"
        [[ $READ == "checkbox \"${captions[cell - 1]}\"" ]] ||
            e2e_fail "at $px,$py (cell $cell) the reader finds $READ"
    done
done
reader_says hit 290 30
[[ $READ == 'graphic "ULVOX Error Codes"' ]] || e2e_fail "over the logo the reader finds $READ"
e2e_note "ok - anywhere in a cell, caption or fill, the reader finds the cell; over the logo, the logo"

e2e_type "$code"
wait "$watcher" || e2e_fail "no value change to $code was heard: $(cat "$E2E_TMP/reader.log")"
e2e_untrack "$watcher"
tr -d '\r' <"$E2E_TMP/events.raw" >"$E2E_TMP/events"
event_seen() {
    grep -qxF "$1" "$E2E_TMP/events" ||
        e2e_fail "no event \"$1\" heard; heard:"$'\n'"$(cat "$E2E_TMP/events")"
}
set_text=$(e2e_expected_set "$table" "$code")
event_seen 'focus text "Error Code:" = "00000000" focused described "none set"'
event_seen "valuechange text \"Error Code:\" = \"$code\" focused described \"$set_text\""
event_seen "descriptionchange text \"Error Code:\" = \"$code\" focused described \"$set_text\""
for cell in 1 3 6 8; do
    event_seen "statechange checkbox \"${captions[cell - 1]}\" checked"
done
e2e_note "ok - heard the field's focus, value and description change and the state changes of cells 1, 3, 6 and 8"

expect_tree "$code"
e2e_note "ok - after typing $code the field reads $code and cells 1, 3, 6 and 8 are checked"

# The caret where a reader that follows it looks, after each move: the character under the
# system caret, a selection's moving end, and the selection as the edit answers it.
caret_moves=(
    "Home|caret 0 selection 0-0"
    "Right|caret 1 selection 1-1"
    "End|caret 8 selection 8-8"
    "Home shift+Right|caret 2 selection 0-2"
    "shift+Right|caret 3 selection 0-3"
    "End shift+Left shift+Left|caret 6 selection 6-8"
)
for move in "${caret_moves[@]}"; do
    keys=${move%%|*} want=${move#*|}
    # shellcheck disable=SC2086 # the keys are words
    e2e_key $keys
    field_reads() {
        reader_says field
        [[ $READ == "$want" ]]
    }
    e2e_poll field_reads || e2e_fail "after $keys the reader finds \"$READ\", expected \"$want\""
done
e2e_note "ok - after Home, Right, End and Shift+arrows the system caret is at the field's caret and EM_GETSEL answers the selection"
