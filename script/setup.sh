# Shared by script/test and script/run, which source it: installs the Debian packages that the
# project needs when some are missing, then configures build/ (Ninja, RelWithDebInfo) and builds
# it, warnings as errors and the benchmarks included, so that each of them also runs once as a
# test. Leaves the shell in the repository's root directory.

cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1

ulvox_packages=(
    build-essential cmake ninja-build clang-format clang-14 libclang-rt-14-dev
    qt6-base-dev libfontconfig-dev libgtest-dev googletest libbenchmark-dev
    fonts-dejavu-core fonts-dejavu-extra
    xvfb xdotool xclip imagemagick libx11-dev dpkg-dev desktop-file-utils appstream dbus-daemon dbus-bin at-spi2-core python3-pyatspi
)

# dpkg-query fails when one of the names is not installed at all; what it prints still counts.
ulvox_missing_packages() {
    local status package
    status=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${ulvox_packages[@]}" \
        2>/dev/null || true)
    for package in "${ulvox_packages[@]}"; do
        grep -qxF "$package installed" <<<"$status" || echo "$package"
    done
}

mapfile -t ulvox_missing < <(ulvox_missing_packages)
if ((${#ulvox_missing[@]} > 0)); then
    if ((EUID == 0)); then
        echo "Installing missing Debian packages: ${ulvox_missing[*]}"
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
            "${ulvox_missing[@]}"
    else
        echo "Missing Debian packages: ${ulvox_missing[*]}. Install them with:" >&2
        echo "sudo apt-get install -y --no-install-recommends ${ulvox_missing[*]}" >&2
        exit 1
    fi
fi

if [[ ! -f build/build.ninja ]]; then
    if [[ -f build/CMakeCache.txt ]]; then
        echo "build/ was configured with another generator; remove it and run this again" >&2
        exit 1
    fi
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DULVOX_BUILD_BENCHMARKS=ON
fi
cmake --build build
