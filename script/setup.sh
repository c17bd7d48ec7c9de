# Shared by script/run, script/test and script/package, which source it after setting
# ulvox_purpose to "run", "test" or "package": installs the Debian packages that this purpose
# needs when some are missing; for running and packaging it then configures build/ and builds
# the program there (the presets in CMakePresets.json hold the flags). Leaves the shell in the
# repository's root directory.

cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1

# shellcheck source=script/packages.sh
source script/packages.sh

case ${ulvox_purpose:-} in
run) ulvox_packages=("${ulvox_run_packages[@]}") ;;
package) ulvox_packages=("${ulvox_run_packages[@]}" "${ulvox_package_packages[@]}") ;;
test)
    ulvox_packages=("${ulvox_run_packages[@]}" "${ulvox_package_packages[@]}"
        "${ulvox_test_packages[@]}" "${ulvox_windows_packages[@]}"
        "${ulvox_windows_test_packages[@]}")
    ;;
*)
    echo "script/setup.sh: set ulvox_purpose to run, test or package before sourcing it" >&2
    exit 2
    ;;
esac

ulvox_install_missing "${ulvox_packages[@]}" || exit 1

# script/test configures and builds each of its presets itself. A build/ configured for the
# tests (the default preset) also serves script/run and script/package, which then build the
# program alone; otherwise they configure build/ for the program alone (the program preset).
[[ $ulvox_purpose != test ]] || return 0
if [[ -f build/CMakeCache.txt && ! -f build/build.ninja ]]; then
    echo "build/ was configured with another generator; remove it and run this again" >&2
    exit 1
fi
if ! grep -qx 'BUILD_TESTING:BOOL=ON' build/CMakeCache.txt 2>/dev/null; then
    cmake --preset program >/dev/null
fi
cmake --build --preset program
