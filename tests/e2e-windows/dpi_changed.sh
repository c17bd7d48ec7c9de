# The window moved between monitors of 100 % and 150 %, as Windows tells a program that is aware
# of each monitor's DPI: WM_DPICHANGED, 96 -> 144 -> 96, with the rectangle Windows suggests
# (window_probe's "dpi", from inside the program's thread). Each time the window scales again
# from its layout: its outer size, its picture and its places as a screen reader reads them are
# those of a start at that resolution (LogPixels), pixel for pixel, the field's text, selection
# and focus kept. One difference is Wine's: it sizes every window's frame by the system's
# resolution, where Windows sizes a window's frame by its monitor's, so a window told 144 dpi
# while the system has 96 keeps a frame of 96 dpi and a client area a few pixels larger than a
# start at 144 dpi has. The client areas are compared where both reach, and the window's own
# place, its client area, is left out of the places compared.
# Usage: bash dpi_changed.sh PROGRAM.exe window_probe.exe SEND_WM_DELETE TABLE
# shellcheck source=tests/e2e-windows/lib.sh
E2E_SCREEN=2048x1536x24
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
send_wm_delete=$3 table=$4
reader=${ULVOX_SCREEN_READER:?names the screen reader}

win_begin "$1" "$2"
win_install "$E2E_TMP/app" "$table"

# The code typed and two positions selected from its end: what the field is to keep.
start_and_type() {
    win_start_app "$E2E_TMP/app"
    e2e_wait_window "$E2E_MAIN_TITLE"
    main=$E2E_WINDOW
    e2e_focus "$main"
    e2e_type 8000A0C1
    e2e_key shift+Left shift+Left
}

# Saves what the window shows and tells as $1: its outer rectangle, its picture, its places.
record() {
    sleep 0.5
    win_window_state "$E2E_MAIN_TITLE"
    echo "$WIN_OUTER" >"$E2E_TMP/$1.outer"
    import -window "$main" "$E2E_TMP/$1.png" || e2e_fail "no picture of the window"
    "$ULVOX_RUN_WINE" "$reader" places "$E2E_MAIN_TITLE" "$E2E_TIMEOUT" >"$E2E_TMP/$1.places" \
        2>"$E2E_TMP/reader.log" || e2e_fail "no places read: $(cat "$E2E_TMP/reader.log")"
}

close_app() {
    e2e_close_window "$send_wm_delete" "$main"
    e2e_wait_app_exit
}

# Whether what was recorded as $2 is what was recorded as $1; fails naming the difference.
expect_same() {
    local differing
    cmp -s "$E2E_TMP/$1.outer" "$E2E_TMP/$2.outer" ||
        e2e_fail "$2: the outer rectangle is $(cat "$E2E_TMP/$2.outer"), at a start $(cat "$E2E_TMP/$1.outer")"
    diff <(tail -n +2 "$E2E_TMP/$1.places") <(tail -n +2 "$E2E_TMP/$2.places") \
        >"$E2E_TMP/places.diff" ||
        e2e_fail "$2: the places differ from a start's (start < > moved):"$'\n'"$(cat "$E2E_TMP/places.diff")"
    local width height
    read -r width height < <(identify -format '%w %h\n' "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" |
        sort -n | head -n 1)
    for picture in "$1" "$2"; do
        convert "$E2E_TMP/$picture.png" -crop "${width}x$height+0+0" +repage \
            "$E2E_TMP/$picture-shared.png"
    done
    differing=$(compare -metric AE "$E2E_TMP/$1-shared.png" "$E2E_TMP/$2-shared.png" null: 2>&1) ||
        true
    if [[ $differing != 0 ]]; then
        cp "$E2E_TMP/$1.png" "$PWD/$E2E_NAME-$1.png"
        cp "$E2E_TMP/$2.png" "$PWD/$E2E_NAME-$2.png"
        e2e_fail "$2: $differing pixels differ from a start's (pictures in $PWD/$E2E_NAME-*.png)"
    fi
}

for dpi in 144 96; do
    win_set_dpi "$dpi"
    start_and_type
    record "start-$dpi"
    close_app
done

# Started at 96 dpi, moved to 150 % and back.
start_and_type
for dpi in 144 96; do
    read -r _ _ width height <"$E2E_TMP/start-$dpi.outer"
    "$ULVOX_RUN_WINE" "$WIN_PROBE" dpi "$E2E_MAIN_TITLE" "$E2E_TIMEOUT" "$dpi" "$width" "$height" \
        2>>"$E2E_TMP/probe.log" || e2e_fail "at $dpi dpi the window did not take the suggested size"
    record "moved-$dpi"
    expect_same "start-$dpi" "moved-$dpi"
    e2e_note "ok - told $dpi dpi: the outer size, places and pixels of a start at $dpi dpi, the selection kept (client area $(head -n 1 "$E2E_TMP/moved-$dpi.places" | cut -d' ' -f3,4), at a start $(head -n 1 "$E2E_TMP/start-$dpi.places" | cut -d' ' -f3,4))"
done
close_app
