# The Windows program from 100 % to 200 % in steps of 25 % (96 to 192 pixels per inch, Wine's
# LogPixels, as the display settings set it): the window and everything in it scale by one
# factor, the resolution over 96, from the designed place: outer size, the grid's outline, the
# logo, and nothing clipped. At each scale the window's places as a screen reader reads them
# (screen_reader.exe in ULVOX_SCREEN_READER) and its picture are held against those at 100 %
# by tests/e2e/check_scaled_layout.py: no new overlap, no box beyond its scaled one, the caret
# inside the field, the grid's rules single lines. Each scale's picture is left here as
# dpi_scaling-DPI.png to be looked at.
# Usage: bash dpi_scaling.sh PROGRAM.exe window_probe.exe SEND_WM_DELETE TABLE
# shellcheck source=tests/e2e-windows/lib.sh
E2E_SCREEN=2048x1536x24
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
send_wm_delete=$3 table=$4
reader=${ULVOX_SCREEN_READER:?names the screen reader}
checker=$(dirname "${BASH_SOURCE[0]}")/../e2e/check_scaled_layout.py

win_begin "$1" "$2"
win_install "$E2E_TMP/app" "$table"
panel_colour=213,216,223

# The screen pixel $3 $4 of the layout (client coordinates at 96 dpi) scaled by $1/$2, less
# $5 pixels on both axes.
at() { echo $((E2E_ORIGIN_X + $3 * $1 / $2 - $5)) $((E2E_ORIGIN_Y + $4 * $1 / $2 - $5)); }

# Whether the screen shows, with 8000A0C1 typed (a code that fills the field), cells 1 and 32
# red inside their corners and the panel outside them, and the logo reaching its box's far
# corner, all where the factor puts them; sets `problem` otherwise.
scaled_as_designed() {
    local dpi=$1 read_pixels i red blue
    local wanted=("255,0,0" "$panel_colour" "255,0,0" "$panel_colour")
    e2e_shot
    # shellcheck disable=SC2046 # each call gives one x y pair
    mapfile -t read_pixels < <(e2e_pixels $(at "$dpi" 96 32 100 -3) $(at "$dpi" 96 32 100 3) \
        $(at "$dpi" 96 321 485 3) $(at "$dpi" 96 321 485 -3) $(at "$dpi" 96 344 60 1))
    for i in 0 1 2 3; do
        if [[ ${read_pixels[i]} != "${wanted[i]}" ]]; then
            problem="grid pixel $i is ${read_pixels[i]}, expected ${wanted[i]}"
            return 1
        fi
    done
    IFS=, read -r red _ blue <<<"${read_pixels[4]}"
    if ((blue <= red + 20)); then
        problem="the logo does not reach its box's far corner (${read_pixels[4]} there)"
        return 1
    fi
}

for dpi in 96 120 144 168 192; do
    win_set_dpi "$dpi"
    win_start_app "$E2E_TMP/app"
    e2e_wait_window "$E2E_MAIN_TITLE"
    main=$E2E_WINDOW
    win_window_state "$E2E_MAIN_TITLE"
    outer="621 184 $(((368 * dpi + 48) / 96)) $(((554 * dpi + 48) / 96))"
    [[ $WIN_OUTER == "$outer" ]] ||
        e2e_fail "at $dpi dpi the outer rectangle is $WIN_OUTER, expected $outer"
    read -r _ _ client_width client_height <<<"$WIN_CLIENT"
    ((client_width >= 346 * dpi / 96 && client_height >= 511 * dpi / 96)) ||
        e2e_fail "at $dpi dpi the client area $client_width x $client_height clips the layout"
    e2e_focus "$main"
    e2e_type 8000A0C1
    e2e_client_origin "$main"
    e2e_poll scaled_as_designed "$dpi" ||
        e2e_fail "at $dpi dpi: ${problem:-no screenshot}"
    e2e_note "ok - at $dpi dpi: outer ${WIN_OUTER#621 184 }, client ${client_width}x$client_height, grid and logo scaled by $dpi/96"
    "$ULVOX_RUN_WINE" "$reader" places "$E2E_MAIN_TITLE" "$E2E_TIMEOUT" >"$E2E_TMP/places-$dpi" \
        2>"$E2E_TMP/reader.log" || e2e_fail "no places read at $dpi dpi: $(cat "$E2E_TMP/reader.log")"
    import -window "$main" "$PWD/dpi_scaling-$dpi.png" || e2e_fail "no picture of the window"
    "$E2E_PYTHON" "$checker" "$E2E_TMP/places-96" "$E2E_TMP/places-$dpi" "$dpi/96" \
        "$PWD/dpi_scaling-$dpi.png" >"$E2E_TMP/check" ||
        e2e_fail "at $dpi dpi:"$'\n'"$(cat "$E2E_TMP/check")"
    e2e_note "ok - at $dpi dpi: nothing overlaps or leaves its scaled box, the caret shows at the field's end, the grid's rules single"
    e2e_close_window "$send_wm_delete" "$main"
    e2e_wait_app_exit
done
