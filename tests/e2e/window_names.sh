# The names a desktop shows and matches, read from the X server as a window manager reads them:
# the "Error" dialog, the main window and the failure report each carry exactly their own title
# in WM_NAME and _NET_WM_NAME, with nothing appended, and every window has the class of the
# desktop entry however the program was started, from the build tree or through a link of
# another name. Each of them offers the program's icon in every size it is drawn in, up to the
# 256 pixels of a dock on a high-density screen: the dialog shown before the main window too.
# Usage: bash window_names.sh PROGRAM APP_ID
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
program=$1
app_id=$2

e2e_begin
command -v xprop >/dev/null || e2e_fail "xprop is not installed"

# Fails unless property $2 of window $1 is exactly $3, as xprop prints it without its type.
e2e_expect_property() {
    local window=$1 property=$2 want=$3 got
    got=$(xprop -id "$window" -notype "$property" 2>&1) || e2e_fail "xprop: $got"
    [[ $got == "$property = $want" ]] ||
        e2e_fail "$step: $property of window $window is not $want: $got"
}

# Fails unless window $1 is titled exactly $2 and has the entry's class; $3 names the window.
e2e_expect_names() {
    local window=$1 title=$2 step=$3
    e2e_expect_property "$window" WM_NAME "\"$title\""
    e2e_expect_property "$window" _NET_WM_NAME "\"$title\""
    e2e_expect_property "$window" WM_CLASS "\"$app_id\", \"$app_id\""
    e2e_note "ok - $step: titled \"$title\", class $app_id"
}

# Fails unless window $1 offers the program's icon in all its sizes; $2 names the window.
e2e_expect_icon() {
    local sizes
    # xprop reads a property only so far unless told its length.
    sizes=$(xprop -len 1000000 -id "$1" -notype _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' |
        sed 's/Icon (\([0-9]*\) x \([0-9]*\))/\1x\2/' | tr '\n' ' ')
    [[ $sizes == "16x16 24x24 32x32 48x48 64x64 128x128 256x256 " ]] ||
        e2e_fail "$2: _NET_WM_ICON holds the sizes ${sizes:-none}"
    e2e_note "ok - $2: the icon comes in $sizes"
}

# Sets E2E_WINDOW to a mapped window named exactly $1 other than window $2.
e2e_find_other_window() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$(e2e_regex_quote "$1")\$" 2>/dev/null); do
        [[ $id == "$2" ]] && continue
        E2E_WINDOW=$id
        return 0
    done
    return 1
}

# Without a table beside it, the program shows the "Error" dialog first.
mkdir -p "$E2E_TMP/bare" "$E2E_TMP/real" "$E2E_TMP/bin"
cp "$program" "$E2E_TMP/bare/"
e2e_start_app "$E2E_TMP/bare/$(basename "$program")"
e2e_wait_window Error
e2e_expect_names "$E2E_WINDOW" Error "the table's Error dialog"
e2e_expect_icon "$E2E_WINDOW" "the table's Error dialog"
e2e_focus "$E2E_WINDOW"
e2e_key Return
e2e_wait_window "$E2E_MAIN_TITLE"
main=$E2E_WINDOW
e2e_expect_names "$main" "$E2E_MAIN_TITLE" "the main window"
e2e_expect_icon "$main" "the main window"

# A paste of letters that are no hexadecimal digits brings up the failure report, under the
# application title too.
e2e_focus "$main"
e2e_set_clipboard ULVOX000
e2e_key Home shift+Insert
e2e_poll e2e_find_other_window "$E2E_MAIN_TITLE" "$main" ||
    e2e_fail "no failure report within ${E2E_TIMEOUT}s of pasting ULVOX000"
e2e_expect_names "$E2E_WINDOW" "$E2E_MAIN_TITLE" "the failure report"
e2e_expect_icon "$E2E_WINDOW" "the failure report"
e2e_focus "$E2E_WINDOW"
e2e_key Return
e2e_stop "$E2E_APP_PID"

# Through a link named as the installed command, with a table beside the executable and another
# instance name asked for in the environment: the class stays the entry's.
cp "$program" "$E2E_TMP/real/"
printf 'Motor stall\r\n' >"$E2E_TMP/real/Ulvox_Error.dat"
ln -s "$E2E_TMP/real/$(basename "$program")" "$E2E_TMP/bin/duzar-ozedozo-ulvox"
RESOURCE_NAME=another-name e2e_start_app "$E2E_TMP/bin/duzar-ozedozo-ulvox"
e2e_wait_window "$E2E_MAIN_TITLE"
e2e_find_window Error && e2e_fail "the program started through the link could not read its table"
e2e_expect_names "$E2E_WINDOW" "$E2E_MAIN_TITLE" "the main window started through a link"
