#!/usr/bin/env bash
# Lintian at its strictest on every binary package of the build: not one tag, of any level.
# An override in debian/ must say why it is right for this package.
# Usage: bash lintian.sh PACKAGE_OUT_DIR
# shellcheck source=tests/package/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

command -v lintian >/dev/null || pkg_fail "lintian is not installed"
# The .changes names the .deb and the -dbgsym package with it.
out=$(lintian -I -E --pedantic --no-tag-display-limit "$PKG_CHANGES" 2>&1) ||
    pkg_fail "lintian failed: $out"
tags=$(grep -E '^[EWIPXO]: ' <<<"$out" || true)
[[ -z $tags ]] || pkg_fail "lintian reports:"$'\n'"$tags"
pkg_note "ok - lintian -I -E --pedantic reports nothing on $(basename "$PKG_CHANGES")"
