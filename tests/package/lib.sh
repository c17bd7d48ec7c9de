# Shared by the package checks: the names the package uses and the packages that a build made.
# Source it with the build's output directory as $1 (script/debian-build.sh's OUT_DIR).
# shellcheck shell=bash disable=SC2034 # the names and packages here are read by the checks

set -Euo pipefail

PKG_NAME=duzar-ozedozo-ulvox
PKG_APP_ID=org.duzarozedozo.ulvox
PKG_PROGRAM_DIR=usr/libexec/$PKG_NAME
PKG_TABLE=etc/$PKG_NAME/Ulvox_Error.dat
PKG_SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
PKG_CHECK=$(basename "$0" .sh)

pkg_fail() {
    printf '%s: FAIL: %s\n' "$PKG_CHECK" "$*" >&2
    exit 1
}
pkg_note() { printf '%s: %s\n' "$PKG_CHECK" "$*"; }

pkg_out_dir=${1:?usage: $0 PACKAGE_OUT_DIR}
shopt -s nullglob
pkg_debs=("$pkg_out_dir/${PKG_NAME}"_*.deb)
pkg_changes=("$pkg_out_dir/${PKG_NAME}"_*.changes)
shopt -u nullglob
((${#pkg_debs[@]} == 1)) || pkg_fail "expected one $PKG_NAME .deb in $pkg_out_dir, found ${#pkg_debs[@]}"
((${#pkg_changes[@]} == 1)) || pkg_fail "expected one .changes in $pkg_out_dir, found ${#pkg_changes[@]}"
PKG_DEB=${pkg_debs[0]}
PKG_CHANGES=${pkg_changes[0]}
