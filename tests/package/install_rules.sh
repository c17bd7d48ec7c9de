#!/usr/bin/env bash
# `cmake --install` without a package, into a scratch prefix: the command and the table's link
# beside the program resolve inside that prefix, and a second install keeps a table the user
# edited, with the sample put beside it.
# Usage: bash install_rules.sh CMAKE BUILD_DIR
set -Euo pipefail
cmake=$1 build=$2
name=duzar-ozedozo-ulvox
sample=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/resources/Ulvox_Error.dat
fail() {
    printf 'install_rules: FAIL: %s\n' "$*" >&2
    exit 1
}
prefix=$(mktemp -d "${TMPDIR:-/tmp}/install_rules.XXXXXX")
trap 'rm -rf "$prefix" "$prefix.log"' EXIT

"$cmake" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || fail "$(cat "$prefix.log")"
program=$prefix/libexec/$name/DuzarOzedozoULVOX_v1P
[[ -x $program ]] || fail "no program in libexec/$name"
[[ $(readlink -f "$prefix/bin/$name") == "$program" ]] || fail "bin/$name does not lead to the program"
table=$(readlink -f "$prefix/libexec/$name/Ulvox_Error.dat")
[[ $table == "$prefix/etc/$name/Ulvox_Error.dat" ]] ||
    fail "the table beside the program leads to $table, not into etc/$name"
cmp -s "$table" "$sample" || fail "etc/$name/Ulvox_Error.dat is not the sample"
[[ $(readlink "$prefix/libexec/$name/Ulvox_Error.dat") != /* ]] ||
    fail "the table's link is absolute: the installed tree cannot be moved"
echo "install_rules: ok - the command and the table's link resolve inside the prefix"

printf 'Edited condition\r\n' >"$table"
"$cmake" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || fail "$(cat "$prefix.log")"
[[ $(cat "$table") == $'Edited condition\r' ]] || fail "installing again replaced the edited table"
cmp -s "$table.sample" "$sample" || fail "installing again did not put the sample beside the table"
echo "install_rules: ok - installing again keeps the edited table and puts the sample beside it"
