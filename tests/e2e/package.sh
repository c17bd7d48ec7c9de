# The Debian package as a user gets it: built by CPack from the install rules (or given), it
# depends on Qt's runtime packages, unpacks into the executable and its sample table sharing one
# directory with a relative command link in bin/, ships a desktop entry, icons and AppStream
# metadata that the validators accept and that name each other, and the program started through
# the bin/ link from elsewhere opens its window with the sample's captions.
# Usage: bash package.sh CPACK CPACK_CONFIG    (builds the package)
#        bash package.sh PACKAGE.deb
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

app_id=org.duzarozedozo.ulvox
command_name=duzar-ozedozo-ulvox
program_dir=usr/lib/$command_name

e2e_begin
for tool in dpkg-deb desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
done

if (($# == 2)); then
    timeout 300 "$1" --config "$2" -B "$E2E_TMP/package" >"$E2E_TMP/cpack.log" 2>&1 ||
        e2e_fail "cpack failed: $(tail -n 20 "$E2E_TMP/cpack.log")"
    debs=("$E2E_TMP"/package/*.deb)
    [[ -f ${debs[0]} ]] || e2e_fail "cpack made no .deb"
    deb=${debs[0]}
else
    deb=$1
fi
[[ -f $deb ]] || e2e_fail "no package at $deb"

# Depends lists each library the program links; one missing means a broken install elsewhere.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" ||
        e2e_fail "Depends lacks $package: $depends"
done
e2e_note "ok - Depends: $depends"

root=$E2E_TMP/root
dpkg -x "$deb" "$root" || e2e_fail "dpkg -x failed"
link=$root/usr/bin/$command_name
[[ -L $link ]] || e2e_fail "usr/bin/$command_name is not a symbolic link"
target=$(readlink "$link")
[[ $target != /* ]] || e2e_fail "usr/bin/$command_name links to an absolute path: $target"
[[ $(readlink -f "$link") == "$root/$program_dir/DuzarOzedozoULVOX_v1P" ]] ||
    e2e_fail "usr/bin/$command_name resolves to $(readlink -f "$link")"
[[ -x $root/$program_dir/DuzarOzedozoULVOX_v1P ]] || e2e_fail "the installed program is not executable"
cmp -s "$root/$program_dir/Ulvox_Error.dat" "$(dirname "${BASH_SOURCE[0]}")/../../resources/Ulvox_Error.dat" ||
    e2e_fail "the sample table is not installed beside the program"
e2e_note "ok - bin/ links relatively to the program, which has the sample table beside it"

desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
out=$(desktop-file-validate "$desktop" 2>&1) && [[ -z $out ]] ||
    e2e_fail "desktop-file-validate: ${out:-no such file}"
out=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) ||
    e2e_fail "appstreamcli validate: $out"
grep -q '^ *\(I\|W\|E\|P\):' <<<"$out" && e2e_fail "appstreamcli validate: $out"
e2e_note "ok - the desktop entry and the AppStream metadata validate"

# The entry starts the command in bin/ and shows an icon of the theme; the metadata launches the
# entry and shows the README's screenshot.
grep -qx "Exec=$command_name" "$desktop" || e2e_fail "the desktop entry does not run $command_name"
grep -qx "Icon=$app_id" "$desktop" || e2e_fail "the desktop entry does not name the icon $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    e2e_fail "the metadata does not launch $app_id.desktop"
grep -q '<image[^>]*>[^<]*/docs/screenshot\.png</image>' "$metainfo" ||
    e2e_fail "the metadata does not show docs/screenshot.png"
for size in 16 24 32 48; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [[ -f $icon ]] || e2e_fail "no ${size}x$size icon in the hicolor theme"
    [[ $(identify -format '%m %wx%h' "$icon") == "PNG ${size}x$size" ]] ||
        e2e_fail "the ${size}x$size icon is $(identify -format '%m %wx%h' "$icon")"
done
e2e_note "ok - entry, icons and metadata name each other"

# A table of one line lies in the working directory: read from there, the cells after the
# first would stay blank.
mkdir -p "$E2E_TMP/cwd"
printf 'Decoy condition\r\n' >"$E2E_TMP/cwd/Ulvox_Error.dat"
e2e_start_app "$link" "$E2E_TMP/cwd"
e2e_wait_window "$E2E_MAIN_TITLE"
main=$E2E_WINDOW
e2e_find_window Error && e2e_fail "the installed program could not read its table"
e2e_focus "$main"
e2e_expect_cells "$main" 00000000 "installed program at start"
# The desktop matches the window to its entry by the window's class.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[[ -n $wm_class ]] || e2e_fail "the desktop entry names no StartupWMClass"
xdotool search --class "^$(e2e_regex_quote "$wm_class")\$" 2>/dev/null | grep -qx "$main" ||
    e2e_fail "the window's class is not $wm_class, which the desktop entry names"
e2e_note "ok - the window's class is the entry's StartupWMClass, $wm_class"

# Each cell's caption box as black ink on white: every line of the sample is a caption, and
# the first two differ.
e2e_client_origin "$main"
e2e_shot
caption_box() {
    local cell=$1 x y
    x=$((E2E_ORIGIN_X + E2E_PANEL_X + 24 + 72 * ((cell - 1) % 4) + 5))
    y=$((E2E_ORIGIN_Y + E2E_PANEL_Y + 36 + 48 * ((cell - 1) / 4) + 4))
    convert "$e2e_last_shot" -crop "64x41+$x+$y" +repage -colorspace Gray -threshold 50% \
        "$E2E_TMP/caption$cell.png"
}
blank=()
for ((cell = 1; cell <= 32; cell++)); do
    caption_box $cell
    ink=$(convert "$E2E_TMP/caption$cell.png" -format '%[fx:int((1-mean)*w*h+0.5)]' info:)
    ((ink > 0)) || blank+=("$cell")
done
((${#blank[@]} == 0)) || e2e_fail "cells without a caption: ${blank[*]}"
[[ $(compare -metric AE "$E2E_TMP/caption1.png" "$E2E_TMP/caption2.png" null: 2>&1) != 0 ]] ||
    e2e_fail "cells 1 and 2 show the same caption"
e2e_note "ok - the installed program shows the sample's captions"
