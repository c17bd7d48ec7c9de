#!/usr/bin/env bash
# Usage: windows_icon.sh RESOURCES_DIR SCRATCH.ico
# Makes the Windows icon afresh from the PNG drawings and compares it with the committed one.
set -euo pipefail
resources=$1 scratch=$2
python3 "$resources/windows/make-icon.py" "$scratch"
if ! cmp "$resources/windows/mainicon.ico" "$scratch"; then
    echo "resources/windows/mainicon.ico is not what make-icon.py makes of the drawings:" \
        "run resources/make-artwork.sh (or resources/windows/make-icon.py) and commit the icon" >&2
    exit 1
fi
