# shellcheck shell=bash disable=SC2034 # the lists are read by the scripts that source this
# The Debian packages that the scripts install, each list written once: script/setup.sh (for
# script/run, script/test and script/package), script/test-windows and script/package-windows
# source this file and pass their lists to ulvox_install_missing PACKAGE..., which installs
# those that are not installed yet when run as root; otherwise it prints the one apt-get line to
# run as root and fails.

# Building the program and opening its window, on X11 or on Wayland (script/run).
ulvox_run_packages=(
    build-essential cmake ninja-build pkgconf
    qt6-base-dev qt6-wayland libxau-dev
    fonts-dejavu-core fonts-dejavu-extra
)
# What making the Debian package from debian/ adds (script/package, and the package's tests).
ulvox_package_packages=(dpkg-dev file debhelper)
# What the Linux tests add, grouped by the steps that call them (script/test).
ulvox_test_packages=(
    # unit tests and benchmarks
    libgtest-dev googletest libbenchmark-dev
    # sanitizer build and fuzz targets; clang-format for the sources' layout
    clang-14 libclang-rt-14-dev clang-format
    # end-to-end tests: X server, input, clipboard, screenshots, window properties, Wayland
    xvfb xdotool xclip imagemagick x11-utils libx11-dev weston
    # the accessibility bus, read as a screen reader reads it
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi
    # a real screen reader heard through its debug log, beside a window manager, speaking into
    # the dummy speech module
    orca speech-dispatcher openbox
    # the package's checks: the validators of its desktop entry and metadata, lintian, man for
    # rendering the manual page, python3 for reading the scalable icon, autopkgtest for running
    # debian/tests/ on the installed package
    desktop-file-utils appstream lintian man-db python3 autopkgtest
)
# Cross-building the Windows program and its zip (script/package-windows).
ulvox_windows_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix)
# What the Windows tests add (script/test-windows): GoogleTest's sources for the cross build,
# Wine, and a private X server with input, clipboard and screenshots, on which a helper built
# with this machine's compiler closes the windows.
ulvox_windows_test_packages=(
    googletest wine wine64
    g++ libx11-dev xvfb xdotool xclip imagemagick x11-utils
)

ulvox_install_missing() {
    local status package missing=()
    # dpkg-query fails when one of the names is not installed at all; what it prints still counts.
    status=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "$@" 2>/dev/null || true)
    for package in "$@"; do
        [[ " ${missing[*]} " != *" $package "* ]] || continue
        grep -qxF "$package installed" <<<"$status" || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0
    if ((EUID == 0)); then
        echo "Installing missing Debian packages: ${missing[*]}"
        apt-get update
        # Another build on the machine may hold the package database for a while.
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y \
            --no-install-recommends "${missing[@]}"
    else
        # A minimal system has no package lists yet, so the line fetches them first.
        echo "Missing Debian packages: ${missing[*]}. As root, run:" >&2
        echo "apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
        return 1
    fi
}
