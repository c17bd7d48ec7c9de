#!/usr/bin/env bash
# What the binary package holds, read without installing it: its dependencies, the program in a
# directory of its own with the command and the table linked in, the table as a conffile in
# /etc, the manual page, and desktop metadata that validates and names the icons it ships.
# Usage: bash contents.sh PACKAGE_OUT_DIR
# shellcheck source=tests/package/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

for tool in dpkg-deb desktop-file-validate appstreamcli man identify; do
    command -v "$tool" >/dev/null || pkg_fail "$tool is not installed"
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/$PKG_CHECK.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Depends lists each library the program links; one missing means a broken install elsewhere.
depends=$(dpkg-deb -f "$PKG_DEB" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-dejavu-core; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || pkg_fail "Depends lacks $package: $depends"
done
pkg_note "ok - Depends: $depends"

root=$scratch/root
dpkg-deb -x "$PKG_DEB" "$root" || pkg_fail "dpkg-deb -x failed"
command=$root/usr/bin/$PKG_NAME
program=$root/$PKG_PROGRAM_DIR/DuzarOzedozoULVOX_v1P
[[ -x $program && ! -L $program ]] || pkg_fail "no program at $PKG_PROGRAM_DIR"
[[ $(readlink "$command") == "../${PKG_PROGRAM_DIR#usr/}/DuzarOzedozoULVOX_v1P" ]] ||
    pkg_fail "usr/bin/$PKG_NAME links to $(readlink "$command"), not relatively to the program"
# Beside the program, the table is a link that the program opens by its own name; dpkg keeps
# the file it points to as the user's configuration.
[[ $(readlink "$root/$PKG_PROGRAM_DIR/Ulvox_Error.dat") == "/$PKG_TABLE" ]] ||
    pkg_fail "$PKG_PROGRAM_DIR/Ulvox_Error.dat is not a link to /$PKG_TABLE"
cmp -s "$root/$PKG_TABLE" "$PKG_SOURCE_DIR/resources/Ulvox_Error.dat" ||
    pkg_fail "/$PKG_TABLE is not the sample table"
dpkg-deb --ctrl-tarfile "$PKG_DEB" | tar -xO ./conffiles >"$scratch/conffiles" 2>/dev/null ||
    pkg_fail "the package has no conffiles"
grep -qx "/$PKG_TABLE" "$scratch/conffiles" || pkg_fail "/$PKG_TABLE is not a conffile"
pkg_note "ok - the command and the table beside the program link to the program and to the conffile"

# The manual page renders without a warning from man or groff, and says where the table is.
page=$root/usr/share/man/man1/$PKG_NAME.1.gz
[[ -f $page ]] || pkg_fail "no manual page $PKG_NAME(1)"
text=$(MANWIDTH=80 man --warnings -l "$page" 2>"$scratch/man.err") ||
    pkg_fail "man -l failed: $(cat "$scratch/man.err")"
[[ ! -s $scratch/man.err ]] || pkg_fail "man -l warns: $(cat "$scratch/man.err")"
for section in NAME SYNOPSIS DESCRIPTION DIAGNOSTICS 'EXIT STATUS' FILES; do
    grep -qx "$section" <<<"$text" || pkg_fail "the manual page has no $section section"
done
# Wide enough that no path is broken across lines.
MANWIDTH=250 man -l "$page" 2>/dev/null | grep -qF "/$PKG_TABLE" ||
    pkg_fail "the manual page does not name /$PKG_TABLE"
pkg_note "ok - $PKG_NAME(1) renders cleanly with man -l"

# Validated as shipped, with the network allowed: every URL in them would be fetched.
desktop=$root/usr/share/applications/$PKG_APP_ID.desktop
metainfo=$root/usr/share/metainfo/$PKG_APP_ID.metainfo.xml
if ! out=$(desktop-file-validate "$desktop" 2>&1) || [[ -n $out ]]; then
    pkg_fail "desktop-file-validate: ${out:-no such file}"
fi
out=$(appstreamcli validate --pedantic --no-color "$metainfo" 2>&1) ||
    pkg_fail "appstreamcli validate: $out"
! grep -q '^ *[IWEP]:' <<<"$out" || pkg_fail "appstreamcli validate: $out"
grep -qx "Exec=$PKG_NAME" "$desktop" || pkg_fail "the desktop entry does not run $PKG_NAME"
grep -qx "Icon=$PKG_APP_ID" "$desktop" || pkg_fail "the desktop entry does not name the icon $PKG_APP_ID"
grep -q "<launchable type=\"desktop-id\">$PKG_APP_ID.desktop</launchable>" "$metainfo" ||
    pkg_fail "the metadata does not launch $PKG_APP_ID.desktop"
pkg_note "ok - the desktop entry and the AppStream metadata validate and name each other"

icons=$root/usr/share/icons/hicolor
for size in 16 24 32 48 64 128 256; do
    icon=$icons/${size}x$size/apps/$PKG_APP_ID.png
    [[ -f $icon ]] || pkg_fail "no ${size}x$size icon in the hicolor theme"
    [[ $(identify -format '%m %wx%h' "$icon") == "PNG ${size}x$size" ]] ||
        pkg_fail "the ${size}x$size icon is $(identify -format '%m %wx%h' "$icon")"
done
svg=$icons/scalable/apps/$PKG_APP_ID.svg
[[ -f $svg ]] || pkg_fail "no scalable icon in the hicolor theme"
python3 -c 'import sys, xml.etree.ElementTree as t; r = t.parse(sys.argv[1]).getroot()
sys.exit(r.tag != "{http://www.w3.org/2000/svg}svg" or r.get("viewBox") != "0 0 48 48")' "$svg" ||
    pkg_fail "the scalable icon is no SVG drawing with a 48 x 48 view box"
pkg_note "ok - icons of 16 to 256 pixels and a scalable one"
