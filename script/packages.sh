# Sourced by the scripts that install what they need: ulvox_install_missing PACKAGE... installs
# those of the Debian packages that are not installed yet when run as root; otherwise it prints
# the one apt-get line to run as root and fails.

ulvox_install_missing() {
    local status package missing=()
    # dpkg-query fails when one of the names is not installed at all; what it prints still counts.
    status=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "$@" 2>/dev/null || true)
    for package in "$@"; do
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
        echo "Missing Debian packages: ${missing[*]}. As root, run:" >&2
        echo "apt-get install -y --no-install-recommends ${missing[*]}" >&2
        return 1
    fi
}
