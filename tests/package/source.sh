#!/usr/bin/env bash
# The source package, as a maintainer gets it from `script/package -S`: it builds from a copy
# of the tree, holds no build directory, and lintian at its strictest reports nothing on it.
# Usage: bash source.sh OUT_DIR
set -Euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=$1
fail() {
    printf 'source: FAIL: %s\n' "$*" >&2
    exit 1
}
command -v lintian >/dev/null || fail "lintian is not installed"
bash "$here/../../script/debian-build.sh" "$out" -S || fail "the source package did not build"
shopt -s nullglob
changes=("$out"/*_source.changes)
tarballs=("$out"/*.tar.xz)
shopt -u nullglob
((${#changes[@]} == 1 && ${#tarballs[@]} == 1)) || fail "expected one .changes and one tarball in $out"
stray=$(tar -tJf "${tarballs[0]}" | grep -E '^[^/]+/(build[^/]*|obj-[^/]*|\.git)/' | head -n 5 || true)
[[ -z $stray ]] || fail "the source tarball holds build or version control files: $stray"
out=$(lintian -I -E --pedantic --no-tag-display-limit "${changes[0]}" 2>&1) || fail "lintian failed: $out"
tags=$(grep -E '^[EWIPXO]: ' <<<"$out" || true)
[[ -z $tags ]] || fail "lintian reports:"$'\n'"$tags"
echo "source: ok - the source package builds and lintian -I -E --pedantic reports nothing on it"
