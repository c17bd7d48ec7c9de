# The Windows program under a dark, high-contrast colour scheme (white window text on black,
# set in the Wine prefix's registry as Windows keeps a scheme): every caption still reads on its
# cell, white or red, in the scheme's colour where that contrasts and in black where not.
# Usage: bash colour_scheme.sh PROGRAM.exe window_probe.exe SEND_WM_DELETE TABLE
# shellcheck source=tests/e2e-windows/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
table=$4

win_begin "$1" "$2"
for colour in "WindowText 255 255 255" "ButtonFace 0 0 0" "Window 0 0 0" "ButtonText 255 255 0"; do
    read -r name rgb <<<"$colour"
    "$ULVOX_RUN_WINE" reg add 'HKCU\Control Panel\Colors' /v "$name" /t REG_SZ /d "$rgb" /f \
        >>"$E2E_TMP/reg.log" 2>&1 || e2e_fail "could not set the colour $name"
done
win_restart_wine
win_install "$E2E_TMP/app" "$table"
win_start_app "$E2E_TMP/app"
e2e_wait_window "$E2E_MAIN_TITLE"
main=$E2E_WINDOW
e2e_focus "$main"
e2e_type 0000000F
e2e_expect_cells "$main" 0000000F "typed 0000000F"

# The darkest pixel of each caption's box in cells 1 (red) and 5 (white): the text's ink.
e2e_client_origin "$main"
e2e_shot
ink_of() {
    local cell=$1 x y
    x=$((E2E_ORIGIN_X + E2E_PANEL_X + 29 + 72 * ((cell - 1) % 4)))
    y=$((E2E_ORIGIN_Y + E2E_PANEL_Y + 40 + 48 * ((cell - 1) / 4)))
    convert "$e2e_last_shot" -crop "64x41+$x+$y" -colorspace Gray -format '%[fx:int(255*minima+0.5)]' info:
}
# Windows' face colour shows the scheme took: black around the panel.
face=$(e2e_pixels $((E2E_ORIGIN_X + 2)) $((E2E_ORIGIN_Y + 60)))
[[ $face == 0,0,0 ]] || e2e_fail "the window's face is $face: the dark scheme did not take"
for cell in 1 5; do
    ink=$(ink_of "$cell")
    ((ink <= 40)) || e2e_fail "the caption of cell $cell has no dark ink (darkest grey $ink)"
done
e2e_note "ok - in a white-on-black scheme the captions of a red and a white cell are drawn dark"
