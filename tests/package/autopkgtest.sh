#!/usr/bin/env bash
# The package's own tests (debian/tests/) as Debian's archive runs them on every upload and on
# every change of a dependency: autopkgtest installs the built .deb with the tests'
# dependencies and runs them, here on its `null` server inside a throw-away copy of this
# system. That copy is an overlay over / whose changes live in memory, mounted in a mount
# namespace of its own and entered with chroot, so the install never reaches the system
# itself. Where no such namespace can be made (it needs CAP_SYS_ADMIN), the test skips.
# Usage: bash autopkgtest.sh PACKAGE_OUT_DIR
# shellcheck source=tests/package/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
skipped=77

command -v autopkgtest >/dev/null || pkg_fail "autopkgtest is not installed"
if ! unshare --mount --propagation private true 2>/dev/null; then
    pkg_note "SKIP - no mount namespace can be made here, so there is no throw-away root to install into"
    exit $skipped
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/autopkgtest.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The tests run from the source tree: a copy without build directories, with the .deb beside it.
mkdir -p "$work/given/source"
tar -C "$PKG_SOURCE_DIR" --exclude-vcs --exclude=./build --exclude='./build-*' -cf - . |
    tar -C "$work/given/source" -xf -
cp "$PKG_DEB" "$work/given/"

mkdir "$work/layers" "$work/root"
# shellcheck disable=SC2016 # expanded by the inner shell
unshare --mount --propagation private -- bash -c '
    set -e
    work=$1 deb=$2 root=$1/root
    mount -t tmpfs tmpfs "$work/layers"
    mkdir "$work/layers/upper" "$work/layers/work"
    mount -t overlay overlay \
        -o "lowerdir=/,upperdir=$work/layers/upper,workdir=$work/layers/work" "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --rbind /sys "$root/sys"
    mount -t tmpfs tmpfs "$root/tmp"
    mkdir "$root/tmp/given"
    mount --bind "$work/given" "$root/tmp/given"
    exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        autopkgtest /tmp/given/source "/tmp/given/$deb" -- null
' autopkgtest "$work" "$(basename "$PKG_DEB")" >"$work/log" 2>&1
status=$?
if ((status != 0)); then
    cat "$work/log" >&2
    pkg_fail "autopkgtest failed with status $status"
fi
grep -E '^window +PASS' "$work/log" || pkg_fail "autopkgtest did not report the window test as passed"
pkg_note "ok - autopkgtest runs debian/tests/ on the installed package and every test passes"
