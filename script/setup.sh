# Shared by script/run, script/test and script/package, which source it after setting
# ulvox_purpose to "run", "test" or "package": installs the Debian packages that this purpose
# needs when some are missing; for running and packaging it then configures build/ and builds
# the program there (the presets in CMakePresets.json hold the flags). Leaves the shell in the
# repository's root directory.

cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1

# Building the program and opening its window, on X11 or on Wayland.
ulvox_run_packages=(
    build-essential cmake ninja-build pkgconf
    qt6-base-dev qt6-wayland libxcb1-dev
    fonts-dejavu-core fonts-dejavu-extra
)
# What the tests add, grouped by the steps that call them.
ulvox_test_packages=(
    # unit tests and benchmarks
    libgtest-dev googletest libbenchmark-dev
    # sanitizer build and fuzz targets; clang-format for the sources' layout
    clang-14 libclang-rt-14-dev clang-format
    # end-to-end tests: X server, input, clipboard, screenshots, window properties, Wayland
    xvfb xdotool xclip imagemagick x11-utils libx11-dev weston
    # the accessibility bus, read as a screen reader reads it
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi
    # the package's checks: the validators of its desktop entry and metadata, lintian, man for
    # rendering the manual page, python3 for reading the scalable icon, autopkgtest for running
    # debian/tests/ on the installed package
    desktop-file-utils appstream lintian man-db python3 autopkgtest
    # the Windows build and its tests under Wine (script/test-windows)
    g++-mingw-w64-x86-64-posix wine wine64
)

# What making the Debian package from debian/ adds (script/package, and the package's tests).
ulvox_package_packages=(dpkg-dev file debhelper)

case ${ulvox_purpose:-} in
run) ulvox_packages=("${ulvox_run_packages[@]}") ;;
package) ulvox_packages=("${ulvox_run_packages[@]}" "${ulvox_package_packages[@]}") ;;
test)
    ulvox_packages=("${ulvox_run_packages[@]}" "${ulvox_package_packages[@]}"
        "${ulvox_test_packages[@]}")
    ;;
*)
    echo "script/setup.sh: set ulvox_purpose to run, test or package before sourcing it" >&2
    exit 2
    ;;
esac

# shellcheck source=script/packages.sh
source script/packages.sh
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
