# The program as a blind technician meets it: Orca, the screen reader, on a private X server
# with a window manager (openbox), its own session bus and accessibility bus, speaking through a
# private speech-dispatcher with the dummy output module. Real keys are pressed and what Orca
# says is read from its debug log: the field named at start, the echo and the conditions set
# while a code is typed, Where Am I, the character at the cursor after Home, Right and End,
# "selected" after Shift+Right, flat review of the field and the grid, the context menu in the
# tree, and the failure report of a paste through it.
# Usage: bash screen_reader.sh PROGRAM; with ORCA_LOG set, Orca's log is kept there.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
program=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_TIMEOUT=${E2E_TIMEOUT:-20}
# Orca's own first start takes a few seconds on a loaded machine.
((E2E_TIMEOUT >= 20)) || E2E_TIMEOUT=20

for tool in orca openbox speech-dispatcher; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
done
e2e_begin
export HOME=$E2E_TMP/home XDG_RUNTIME_DIR=$E2E_TMP/run XDG_CONFIG_HOME=$E2E_TMP/home/.config
export XDG_DATA_HOME=$E2E_TMP/home/.local/share XDG_CACHE_HOME=$E2E_TMP/home/.cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
e2e_start_accessibility_bus

openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
e2e_track $!

# Speech goes to the dummy module, whose sound goes to libao's null driver; Orca logs every
# text it sends.
mkdir -p "$E2E_TMP/speechd"
cat >"$E2E_TMP/speechd/speechd.conf" <<'EOF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
EOF
echo default_driver=null >"$HOME/.libao"
speech_socket=$E2E_TMP/run/speechd.sock
speech-dispatcher --run-single --communication-method unix_socket --socket-path "$speech_socket" \
    --config-dir "$E2E_TMP/speechd" --timeout 0 --log-dir "$E2E_TMP/speechd" \
    >"$E2E_TMP/speechd.log" 2>&1 &
e2e_track $!
socket_ready() { [[ -S $speech_socket ]]; }
e2e_poll socket_ready || e2e_fail "speech-dispatcher did not start: $(cat "$E2E_TMP/speechd.log")"
export SPEECHD_ADDRESS=unix_socket:$speech_socket

log=${ORCA_LOG:-$E2E_TMP/orca.log}
: >"$log"
"$E2E_PYTHON" "$here/orca_line_buffered.py" --disable braille --user-prefs "$E2E_TMP/orca" \
    --debug-file "$log" >"$E2E_TMP/orca.out" 2>&1 </dev/null &
e2e_track $!

# What Orca said, one utterance a line, in order, without the spaces around it and the full
# stop that Orca puts after some.
spoken() {
    sed -n "s/^.*SPEECH OUTPUT: '\(.*\)' *\[\?{.*$/\1/p" "$log" | sed 's/^ *//; s/ *$//; s/\.$//'
}
spoken_count() { spoken | wc -l; }
orca_started() { grep -q "SPEECH OUTPUT" "$log"; }
e2e_poll orca_started || e2e_fail "Orca did not speak: $(tail -n 20 "$E2E_TMP/orca.out")"

# Whether the utterances after the first $1 hold the lines of $2 in order: each line a whole
# utterance, or with a leading "~" a text that one holds. Sets HEARD to those utterances.
said_in_order() {
    local from=$1 want=$2 line heard found
    HEARD=$(spoken | tail -n +"$((from + 1))")
    local rest=$HEARD
    while IFS= read -r line; do
        [[ -n $line ]] || continue
        found=""
        while IFS= read -r heard; do
            rest=${rest#"$heard"}
            rest=${rest#$'\n'}
            if [[ $line == "~"* && $heard == *"${line#\~}"* ]] || [[ $heard == "$line" ]]; then
                found=yes
                break
            fi
        done <<<"$rest"
        [[ -n $found ]] || return 1
    done <<<"$want"
}

# Orca's log is written in bursts: what it says after an action is complete once nothing more
# has come for a second.
settled() {
    local last=-1 now stable=0
    while ((stable < 10)); do
        now=$(spoken_count)
        if ((now == last)); then ((++stable)); else stable=0; fi
        last=$now
        sleep 0.1
    done
}

# Runs "${@:3}" (keys pressed, text typed) with Orca listening and waits until it has said the
# lines of $2 in order (said_in_order); $1 names the step. Notes what it said.
expect_speech() {
    local step=$1 want=$2 from
    shift 2
    settled
    from=$(spoken_count)
    "$@"
    e2e_poll said_in_order "$from" "$want" ||
        e2e_fail "$step: Orca did not say"$'\n'"$want"$'\n'"it said:"$'\n'"$HEARD"
    settled
    said_in_order "$from" "$want"
    e2e_note "ok - $step: Orca says \"$(sed ':a; N; s/\n/" | "/; ta' <<<"$HEARD")\""
}

start_program() {
    e2e_start_app "$program"
    e2e_wait_window "$E2E_MAIN_TITLE"
    e2e_focus "$E2E_WINDOW"
}

table=$(dirname "$program")/Ulvox_Error.dat
code=8000A0C1
set_text=$(e2e_expected_set "$table" "$code")

expect_speech "at start" $'Duzar Ozedozo ULVOX frame\nError Code: text\n8 0 characters selected\nnone set' \
    start_program
# Each keystroke that changes the set is followed by the new set, once; the others by nothing.
sets="" last="none set"
for ((k = 1; k <= 8; k++)); do
    typed=${code:0:k}00000000
    now=$(e2e_expected_set "$table" "${typed:0:8}")
    [[ $now == "$last" ]] || sets+="$now"$'\n'
    last=$now
done
expect_speech "typing $code" "$sets" e2e_type "$code"
expect_speech "Where Am I (KP_Enter)" $'~Error Code: text\n~'"$set_text" e2e_key KP_Enter
expect_speech "Home" "8" e2e_key Home
expect_speech "Right" "0" e2e_key Right
expect_speech "End" "blank" e2e_key End
expect_speech "Home again" "8" e2e_key Home
# From the cursor on position 1 the selection takes positions 1 and 2, then grows by one.
expect_speech "Shift+Right" $'80\nselected' e2e_key shift+Right
expect_speech "Shift+Right again" $'0\nselected' e2e_key shift+Right
# Flat review on the keypad with Num Lock off, as Orca's desktop layout has it: KP_Up reads the
# current line, KP_Page_Up the next one. The lines of the grid are its
# rows, each cell read with its state; 8000A0C1 sets cell 1 and clears cell 2.
mapfile -t captions < <(iconv -f CP1252 -t UTF-8 "$table" | tr -d '\r' | head -n 2 |
    sed 's/&&/\x01/g; s/&//g; s/\x01/\&/g')
expect_speech "flat review of the field's line (End, KP_Up)" "Error Code: $code" e2e_key End KP_Up
expect_speech "flat review, the next line (KP_Page_Up)" "Error table" e2e_key KP_Page_Up
expect_speech "flat review, the grid's first row (KP_Page_Up)" \
    "~checked ${captions[0]} not checked ${captions[1]}" e2e_key KP_Page_Up

# A paste through the context menu, since Orca takes Insert: "G" is no hexadecimal digit, and
# the failure report is read.
e2e_set_clipboard G
expect_speech "the context menu (Home, Shift+F10, Down)" "~Cut" e2e_key Home shift+F10 Down
# The menu is in the tree, a popup menu of the application, with its items and their states.
timeout 60 "$E2E_PYTHON" "$here/read_menu.py" "$E2E_MAIN_TITLE" >"$E2E_TMP/menu" \
    2>"$E2E_TMP/reader.log" || e2e_fail "$(cat "$E2E_TMP/reader.log")"
printf '%s\n' 'popup menu' 'menu item "Cut" enabled focused' 'menu item "Copy" enabled' \
    'menu item "Paste" enabled' 'menu item "Delete" enabled' 'menu item "Select All" enabled' |
    diff - "$E2E_TMP/menu" >"$E2E_TMP/menu.diff" ||
    e2e_fail "the open menu as a reader finds it (expected < > read):"$'\n'"$(cat "$E2E_TMP/menu.diff")"
e2e_note "ok - the open menu is a popup menu of the application, its items named, enabled and the focused one focused"
expect_speech "Paste with its mnemonic: the failure report" \
    "~'\$G000A0C1' is not a valid integer value" e2e_key p
expect_speech "the report closed (Return)" $'Error Code: text\nG000A0C1' e2e_key Return
