# The two commands as a user without root meets them on a machine that lacks every package:
# each prints the one line to run as root (a minimal system has no sudo), which fetches the
# package lists first (a minimal system has none) and then installs, and stops. script/run asks only for what building and running need; script/test asks for that and
# for what the tests add; script/package-windows for the cross compiler, not for Qt. script/run
# does not refuse a session that names only a Wayland display. The scripts run from a copy, as
# the user nobody, with a dpkg-query that knows no package; nothing is installed or built.
# Usage: bash setup_packages.sh SCRIPT_DIR
set -Euo pipefail
script_dir=$1
name=setup_packages

fail() {
    printf '%s: FAIL: %s\n' "$name" "$*" >&2
    exit 1
}
note() { printf '%s: %s\n' "$name" "$*"; }

if ((EUID != 0)); then
    note "skipped: only root can run the scripts as another user"
    exit 77
fi
tmp=$(mktemp -d "${TMPDIR:-/tmp}/e2e-$name.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/repo/script" "$tmp/bin"
cp "$script_dir/setup.sh" "$script_dir/packages.sh" "$script_dir/run" "$script_dir/test" \
    "$script_dir/package-windows" "$script_dir/test-windows" "$tmp/repo/script/"
printf '#!/bin/sh\nexit 1\n' >"$tmp/bin/dpkg-query"
chmod -R a+rX "$tmp"
chmod a+x "$tmp/bin/dpkg-query"

# Runs script $1 as nobody with the environment "${@:2}"; sets out to what it printed.
run_as_nobody() {
    local script=$1 status=0
    shift
    out=$(env -i PATH="$tmp/bin:/usr/sbin:/usr/bin:/sbin:/bin" HOME="$tmp" "$@" \
        setpriv --reuid=65534 --regid=65534 --clear-groups bash "$tmp/repo/script/$script" \
        2>&1 </dev/null) || status=$?
    ((status == 1)) || fail "script/$script: exit status $status, not 1:"$'\n'"$out"
}

# The packages on the apt-get line of the last run.
asked_for() {
    local line
    line=$(grep -x 'apt-get update && apt-get install -y --no-install-recommends .*' <<<"$out") ||
        fail "no line of apt-get update, then apt-get install, to run as root in:"$'\n'"$out"
    [[ $out != *sudo* ]] || fail "the advice names sudo:"$'\n'"$out"
    read -ra packages <<<"${line#apt-get update && apt-get install -y --no-install-recommends }"
}

has() {
    local package
    for package in "${packages[@]}"; do
        [[ $package == "$1" ]] && return 0
    done
    return 1
}

run_as_nobody run WAYLAND_DISPLAY=wayland-0
[[ $out != *"no display"* ]] || fail "script/run refused a Wayland session:"$'\n'"$out"
asked_for
run_packages=("${packages[@]}")
for package in qt6-base-dev qt6-wayland cmake; do
    has "$package" || fail "script/run does not ask for $package: ${packages[*]}"
done
for package in libgtest-dev clang-14 xvfb weston python3-pyatspi file; do
    has "$package" && fail "script/run asks for $package, which only the tests need: ${packages[*]}"
done
note "ok - script/run prints the apt-get line for building and running only: ${packages[*]}"

run_as_nobody test
asked_for
for package in "${run_packages[@]}" libgtest-dev clang-14 xvfb weston python3-pyatspi file \
    autopkgtest g++-mingw-w64-x86-64-posix wine; do
    has "$package" || fail "script/test does not ask for $package: ${packages[*]}"
done
note "ok - script/test asks for that and what the tests add"

run_as_nobody package-windows
asked_for
for package in g++-mingw-w64-x86-64-posix cmake; do
    has "$package" || fail "script/package-windows does not ask for $package: ${packages[*]}"
done
has qt6-base-dev && fail "script/package-windows asks for Qt: ${packages[*]}"
has wine && fail "script/package-windows asks for Wine, which only the tests need: ${packages[*]}"
windows_packages=("${packages[@]}")
note "ok - script/package-windows asks for the cross compiler: ${packages[*]}"

run_as_nobody test-windows
asked_for
for package in "${windows_packages[@]}" wine xvfb; do
    has "$package" || fail "script/test-windows does not ask for $package: ${packages[*]}"
done
has qt6-base-dev && fail "script/test-windows asks for Qt: ${packages[*]}"
note "ok - script/test-windows asks for that and Wine with an X server: ${packages[*]}"
