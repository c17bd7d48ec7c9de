# The program from 100 % to 200 % in steps of 25 %, scaled as Qt scales it: by QT_SCALE_FACTOR,
# and by the X resources' Xft.dpi (120 to 192), which the desktop's display settings set. Qt
# lays the window out in pixels of 96 dpi and draws them at the screen's resolution, so at every
# scale the window's places, as a screen reader reads them over AT-SPI, are those at 100 %; its
# picture is held against them by check_scaled_layout.py: no new overlap, no box beyond its
# place, the caret inside the field, the grid's rules single lines. Each scale's picture is
# left here as scales-SCALE.png to be looked at.
# Usage: bash scales.sh PROGRAM SEND_WM_DELETE
# shellcheck source=tests/e2e/lib.sh
E2E_SCREEN=2048x1536x24
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
program=$1 send_wm_delete=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

e2e_begin
e2e_start_accessibility_bus

# Each row: how the scale is set, and its value; the first is 100 %.
scales=(
    "factor 1" "factor 1.25" "factor 1.5" "factor 1.75" "factor 2"
    "xft.dpi 120" "xft.dpi 144" "xft.dpi 168" "xft.dpi 192"
)
for row in "${scales[@]}"; do
    read -r how value <<<"$row"
    if [[ $how == xft.dpi ]]; then
        xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:"$'\t'"$value"$'\n'
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 e2e_start_app "$program"
    else
        xprop -root -remove RESOURCE_MANAGER
        QT_SCALE_FACTOR=$value QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 e2e_start_app "$program"
    fi
    e2e_wait_window "$E2E_MAIN_TITLE"
    main=$E2E_WINDOW
    e2e_focus "$main"
    e2e_type 8000A0C1
    name=${how%.dpi}-$value
    timeout 60 "$E2E_PYTHON" "$here/read_tree.py" "$E2E_MAIN_TITLE" places \
        >"$E2E_TMP/places-$name" 2>"$E2E_TMP/reader.log" ||
        e2e_fail "$row: $(cat "$E2E_TMP/reader.log")"
    # The picture once the field shows the whole code.
    sleep 0.5
    import -window "$main" "$PWD/scales-$name.png" || e2e_fail "$row: no picture of the window"
    [[ -n ${reference:-} ]] || reference=$E2E_TMP/places-$name
    "$E2E_PYTHON" "$here/check_scaled_layout.py" "$reference" "$E2E_TMP/places-$name" 1 \
        "$PWD/scales-$name.png" >"$E2E_TMP/check" || e2e_fail "$row:"$'\n'"$(cat "$E2E_TMP/check")"
    e2e_note "ok - $row: the places of 100 %, nothing overlaps, the caret shows at the field's end, the grid's rules single"
    e2e_close_window "$send_wm_delete" "$main"
    e2e_wait_app_exit
done
