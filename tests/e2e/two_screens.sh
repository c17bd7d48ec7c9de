# A desktop of two monitors side by side, the left at 100 % and the right at 200 %
# (QT_SCREEN_SCALE_FACTORS, over the monitors that set_monitors.py makes of one X screen): the
# window moved onto the right one is drawn there at 200 % and keeps its size in the layout's
# pixels, twice its pixels on the left; moved back, it is as it was. Each time it shows what a
# start at that scale shows, pixel for pixel: the code typed, the caret at its end.
# Usage: bash two_screens.sh PROGRAM SEND_WM_DELETE
# shellcheck source=tests/e2e/lib.sh
E2E_SCREEN=2560x1600x24
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
program=$1 send_wm_delete=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

e2e_begin
"$E2E_PYTHON" "$here/set_monitors.py" left=1280x1600+0+0 right=1280x1600+1280+0 ||
    e2e_fail "the X server's screen could not be divided into two monitors"

window_size() { xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
has_size() { [[ $(window_size "$1") == "$2" ]]; }

# Starts the program with the monitors' scales $1, types the code and waits for the window's
# size $2; E2E_WINDOW is its window.
start_at() {
    QT_SCREEN_SCALE_FACTORS=$1 e2e_start_app "$program"
    e2e_wait_window "$E2E_MAIN_TITLE"
    e2e_focus "$E2E_WINDOW"
    e2e_type 8000A0C1
    e2e_poll has_size "$E2E_WINDOW" "$2" ||
        e2e_fail "with scales $1 the window is $(window_size "$E2E_WINDOW"), not $2"
}

# Moves window $1 to $2 $3 and waits for its size $4, then takes its picture as $5.
move_to() {
    xdotool windowmove "$1" "$2" "$3"
    e2e_poll has_size "$1" "$4" ||
        e2e_fail "moved to $2,$3 the window is $(window_size "$1"), not $4"
    sleep 0.5
    import -window "$1" "$E2E_TMP/$5.png"
}

close_app() {
    e2e_close_window "$send_wm_delete" "$1"
    e2e_wait_app_exit
}

# The pictures of starts at each scale. The window opens at its designed place in Qt's pixels,
# on the left monitor in both cases.
start_at "left=1;right=1" 368x554
sleep 0.5
import -window "$E2E_WINDOW" "$E2E_TMP/start-100.png"
close_app "$E2E_WINDOW"
start_at "left=2;right=2" 736x1108
sleep 0.5
import -window "$E2E_WINDOW" "$E2E_TMP/start-200.png"
close_app "$E2E_WINDOW"

start_at "left=1;right=2" 368x554
main=$E2E_WINDOW
move_to "$main" 1400 100 736x1108 moved-200
move_to "$main" 100 100 368x554 moved-100
for scale in 200 100; do
    differing=$(compare -metric AE "$E2E_TMP/start-$scale.png" "$E2E_TMP/moved-$scale.png" \
        null: 2>&1) || true
    if [[ $differing != 0 ]]; then
        cp "$E2E_TMP/moved-$scale.png" "$PWD/$E2E_NAME-moved-$scale.png"
        cp "$E2E_TMP/start-$scale.png" "$PWD/$E2E_NAME-start-$scale.png"
        e2e_fail "moved to the monitor at $scale %, $differing pixels differ from a start there" \
            "(pictures in $PWD/$E2E_NAME-*-$scale.png)"
    fi
    e2e_note "ok - moved to the monitor at $scale %: its size there, the pixels of a start there"
done
close_app "$main"
