# The program takes no command-line arguments: started with any option of Qt or of X11, its main
# window has the title, place, size, class and contents of a start without one, no option
# ends it or makes it print anything. Each row is one start, compared with a start without arguments.
# Usage: bash command_line.sh PROGRAM APP_ID
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
program=$1
app_id=$2

e2e_begin
command -v xprop >/dev/null || e2e_fail "xprop is not installed"
command -v xwininfo >/dev/null || e2e_fail "xwininfo is not installed"
mkdir -p "$E2E_TMP/app"
cp "$program" "$E2E_TMP/app/"
printf 'Motor stall\r\nDoor open\r\n' >"$E2E_TMP/app/Ulvox_Error.dat"
# A style sheet that would paint every widget, should the program ever read it.
printf '* { background: rgb(0, 128, 0); color: rgb(255, 0, 255); }\n' >"$E2E_TMP/app/x.qss"
exe=$E2E_TMP/app/$(basename "$program")

# Sets seen_title, seen_geometry ("x y width height") and seen_class of the main window of a
# start with the arguments "$@", and its picture in $E2E_TMP/seen.png; the program is ended.
look_at_start() {
    e2e_start_app "$exe" "$E2E_TMP/app" "$@"
    e2e_wait_window "$E2E_MAIN_TITLE"
    local window=$E2E_WINDOW
    seen_title=$(xprop -id "$window" -notype WM_NAME _NET_WM_NAME)
    seen_class=$(xprop -id "$window" -notype WM_CLASS)
    seen_geometry=$(xwininfo -id "$window" | awk '
        /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
    # Drawn once the cells show, white; the picture is taken when two in a row agree.
    e2e_expect_cells "$window" 00000000 "${*:-without arguments}" >/dev/null
    local previous=""
    for _ in {1..20}; do
        timeout "$E2E_TIMEOUT" import -window "$window" "$E2E_TMP/seen.png" ||
            e2e_fail "no picture of the window"
        [[ -n $previous ]] && cmp -s "$previous" "$E2E_TMP/seen.png" && break
        cp "$E2E_TMP/seen.png" "$E2E_TMP/previous.png"
        previous=$E2E_TMP/previous.png
        sleep 0.2
    done
    e2e_stop "$E2E_APP_PID"
}

look_at_start
want_title=$seen_title want_geometry=$seen_geometry want_class=$seen_class
cp "$E2E_TMP/seen.png" "$E2E_TMP/want.png"
cp "$E2E_TMP/app.log" "$E2E_TMP/want.log"
[[ $want_title == "WM_NAME = \"$E2E_MAIN_TITLE\""$'\n'"_NET_WM_NAME = \"$E2E_MAIN_TITLE\"" ]] ||
    e2e_fail "without arguments the window's names are: $want_title"
[[ $want_class == "WM_CLASS = \"$app_id\", \"$app_id\"" ]] ||
    e2e_fail "without arguments the window's class is: $want_class"
e2e_note "ok - without arguments: \"$E2E_MAIN_TITLE\", class $app_id, at $want_geometry"

for row in "${e2e_ignored_options[@]}"; do
    read -ra arguments <<<"$row"
    look_at_start "${arguments[@]}"
    [[ $seen_title == "$want_title" ]] || e2e_fail "$row: the window's names are: $seen_title"
    [[ $seen_class == "$want_class" ]] || e2e_fail "$row: the window's class is: $seen_class"
    [[ $seen_geometry == "$want_geometry" ]] ||
        e2e_fail "$row: the window lies at $seen_geometry, not at $want_geometry"
    e2e_same_picture "$row" "$E2E_TMP/want.png" "$E2E_TMP/seen.png"
    cmp -s "$E2E_TMP/want.log" "$E2E_TMP/app.log" ||
        e2e_fail "$row: the program printed what a start without arguments does not:" \
            "$(diff "$E2E_TMP/want.log" "$E2E_TMP/app.log")"
    e2e_note "ok - $row: the same window"
done
