#!/usr/bin/env bash
# The package as a user lives with it, installed by dpkg into a throw-away root (its own
# --instdir and --admindir; the system's package database is never touched): the program
# starts from the desktop entry's command and shows the sample's captions; the user edits the
# table in /etc; a reinstall and an upgrade that ships a changed sample both keep the edit, and
# the next start shows the edited captions.
#
# The program reads the link beside it, which names /etc by its absolute path, so it runs in a
# mount namespace of its own in which the throw-away root's /etc lies over the system's. Where
# no such namespace can be made (it needs CAP_SYS_ADMIN), the package checks still run and the
# starts are reported as skipped.
# Usage: bash install.sh PACKAGE_OUT_DIR
# shellcheck source=tests/package/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# shellcheck source=tests/e2e/lib.sh
source "$PKG_SOURCE_DIR/tests/e2e/lib.sh"
E2E_NAME=$PKG_CHECK
skipped=77

e2e_begin
for tool in dpkg dpkg-deb unshare; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
done

root=$E2E_TMP/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers" "$root/var/log"
touch "$admin/status"
# Dependencies are the system's, outside the throw-away database. Standard input is closed:
# a question from dpkg fails the step instead of waiting.
dpkg_root() {
    dpkg --instdir="$root" --admindir="$admin" --log="$root/var/log/dpkg.log" \
        --force-depends --force-unsafe-io "$@" </dev/null >>"$E2E_TMP/dpkg.log" 2>&1 ||
        e2e_fail "dpkg $*: $(tail -n 20 "$E2E_TMP/dpkg.log")"
}
table=$root/$PKG_TABLE

dpkg_root -i "$PKG_DEB"
[[ $(dpkg-query --admindir="$admin" -W -f '${db:Status-Status}' "$PKG_NAME") == installed ]] ||
    e2e_fail "the package is not installed"
cmp -s "$table" "$PKG_SOURCE_DIR/resources/Ulvox_Error.dat" || e2e_fail "/$PKG_TABLE is not the sample"
e2e_note "ok - installed into a throw-away root with the sample table in /$PKG_TABLE"

# The desktop entry's command, found on a PATH that leads into the throw-away root.
desktop=$root/usr/share/applications/$PKG_APP_ID.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[[ -n $exec_line ]] || e2e_fail "the desktop entry has no Exec line"
launcher=$E2E_TMP/launch
cat >"$launcher" <<LAUNCHER
#!/bin/sh
[ "\${1:-}" = inside ] || exec unshare --mount --propagation private "\$0" inside
mount -t overlay overlay -o "lowerdir=$root/etc:/etc" /etc || exit $skipped
PATH="$root/usr/bin:\$PATH" exec ${exec_line//%[A-Za-z]/}
LAUNCHER
chmod +x "$launcher"
starts=yes
unshare --mount --propagation private sh -c \
    "mount -t overlay overlay -o 'lowerdir=$root/etc:/etc' /etc && cmp -s /$PKG_TABLE '$table'" \
    2>/dev/null || starts=""

# Each cell's caption box as black ink on white.
caption_box() {
    local cell=$1 out=$2 x y
    x=$((E2E_ORIGIN_X + E2E_PANEL_X + 24 + 72 * ((cell - 1) % 4) + 5))
    y=$((E2E_ORIGIN_Y + E2E_PANEL_Y + 36 + 48 * ((cell - 1) / 4) + 4))
    convert "$e2e_last_shot" -crop "64x41+$x+$y" +repage -colorspace Gray -threshold 50% "$out"
}
same_image() { [[ $(compare -metric AE "$1" "$2" null: 2>&1) == 0 ]]; }

# start_and_read RUN: starts the program from the entry, checks that it read its table and
# that no cell is blank, keeps the caption boxes as RUN-<cell>.png and ends it.
start_and_read() {
    local run=$1 cell ink blank=()
    # A table of one line lies in the working directory: read from there, the cells after the
    # first would stay blank.
    mkdir -p "$E2E_TMP/cwd"
    printf 'Decoy condition\r\n' >"$E2E_TMP/cwd/Ulvox_Error.dat"
    e2e_start_app "$launcher" "$E2E_TMP/cwd"
    e2e_wait_window "$E2E_MAIN_TITLE"
    local main=$E2E_WINDOW
    e2e_find_window Error && e2e_fail "the installed program could not read its table"
    e2e_focus "$main"
    e2e_expect_cells "$main" 00000000 "installed program at start"
    e2e_client_origin "$main"
    e2e_shot
    for ((cell = 1; cell <= 32; cell++)); do
        caption_box $cell "$E2E_TMP/$run-$cell.png"
        ink=$(convert "$E2E_TMP/$run-$cell.png" -format '%[fx:int((1-mean)*w*h+0.5)]' info:)
        ((ink > 0)) || blank+=("$cell")
    done
    ((${#blank[@]} == 0)) || e2e_fail "$run: cells without a caption: ${blank[*]}"
    if [[ $run == first ]]; then
        # The desktop matches the window to its entry by the window's class.
        local wm_class
        wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
        [[ -n $wm_class ]] || e2e_fail "the desktop entry names no StartupWMClass"
        xdotool search --class "^$(e2e_regex_quote "$wm_class")\$" 2>/dev/null | grep -qx "$main" ||
            e2e_fail "the window's class is not $wm_class, which the desktop entry names"
    fi
    e2e_stop "$E2E_APP_PID"
    E2E_APP_PID=""
}

if [[ -n $starts ]]; then
    start_and_read first
    ! same_image "$E2E_TMP/first-1.png" "$E2E_TMP/first-2.png" ||
        e2e_fail "cells 1 and 2 show the same caption"
    e2e_note "ok - started from the desktop entry, the program shows the sample's captions"
fi

# The user's edit: the first two conditions change places.
edited=$E2E_TMP/edited.dat
{ sed -n 2p "$table"; sed -n 1p "$table"; sed -n '3,$p' "$table"; } >"$edited"
cp "$edited" "$table"

dpkg_root -i "$PKG_DEB"
cmp -s "$table" "$edited" || e2e_fail "the reinstall replaced the edited table"
e2e_note "ok - a reinstall keeps the edited table, without a question"

if [[ -n $starts ]]; then
    start_and_read edited
    if ! same_image "$E2E_TMP/edited-1.png" "$E2E_TMP/first-2.png" ||
        ! same_image "$E2E_TMP/edited-2.png" "$E2E_TMP/first-1.png"; then
        e2e_fail "after the reinstall, cells 1 and 2 do not show the edited captions"
    fi
    e2e_note "ok - after the reinstall the program shows the edited captions"
fi

# An upgrade whose sample table differs as well: dpkg would ask; told to keep the user's
# version, as an unattended upgrade is, it keeps the edit and leaves the new sample beside it.
unpacked=$E2E_TMP/next
dpkg-deb -R "$PKG_DEB" "$unpacked"
printf 'Condition added upstream\r\n' >>"$unpacked/$PKG_TABLE"
(cd "$unpacked" && md5sum "$PKG_TABLE") >"$E2E_TMP/sum"
sed -i "s|^[0-9a-f]*  $PKG_TABLE\$|$(cat "$E2E_TMP/sum")|" "$unpacked/DEBIAN/md5sums"
version=$(dpkg-deb -f "$PKG_DEB" Version)
sed -i "s/^Version: .*/Version: $version+next/" "$unpacked/DEBIAN/control"
dpkg-deb -b --root-owner-group "$unpacked" "$E2E_TMP/next.deb" >/dev/null
dpkg_root --force-confold -i "$E2E_TMP/next.deb"
[[ $(dpkg-query --admindir="$admin" -W -f '${Version}' "$PKG_NAME") == "$version+next" ]] ||
    e2e_fail "the upgrade did not install"
cmp -s "$table" "$edited" || e2e_fail "the upgrade replaced the edited table"
cmp -s "$table.dpkg-dist" "$unpacked/$PKG_TABLE" ||
    e2e_fail "the upgrade left the new sample nowhere beside the edited table"
e2e_note "ok - an upgrade with a changed sample keeps the edit and leaves the sample as .dpkg-dist"

[[ -n $starts ]] || {
    e2e_note "SKIP - no mount namespace with /etc overlaid can be made here: the program was not started"
    exit $skipped
}
