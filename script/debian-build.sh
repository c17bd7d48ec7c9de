#!/usr/bin/env bash
# Builds the Debian packages from debian/ in a copy of the source tree, so that the package
# build and its clean never touch the working tree or its build directories.
# Usage: script/debian-build.sh OUT_DIR [dpkg-buildpackage options, e.g. -b or -S]
# The packages, .buildinfo and .changes land in OUT_DIR, replacing those of an earlier build
# there; the build log in OUT_DIR/build.log. The build runs as many jobs as DEB_BUILD_OPTIONS'
# parallel=N names, and otherwise as many as the CPUs that this process may use.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
shift

package=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Source)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
copy=$out/$package-$version
rm -rf "$copy" "$out/$package"_* "$out/$package"-dbgsym_*
mkdir -p "$copy"
tar -C "$root" --exclude-vcs --exclude=./build --exclude='./build-*' -cf - . | tar -C "$copy" -xf -

jobs=()
[[ " ${DEB_BUILD_OPTIONS:-} " == *" parallel="* ]] || jobs=(-J"$(nproc)")
cd "$copy"
if ! dpkg-buildpackage -us -uc "${jobs[@]}" "$@" >"$out/build.log" 2>&1; then
    tail -n 15 "$out/build.log" >&2
    echo "debian-build.sh: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
    exit 1
fi
