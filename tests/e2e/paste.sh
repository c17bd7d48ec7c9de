# Pasting into the entry field with Shift+Insert: every clipboard character that is a letter or
# a digit fills one position from the cursor on, any other goes in as "0", characters past
# position 8 are dropped, and selected positions the text does not reach become "0". The cells
# then show the resulting code.
# Usage: bash paste.sh PROGRAM
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
program=$1

e2e_begin
e2e_open_main "$program"
main=$E2E_WINDOW

# code typed first (none: the start's 00000000) | keys that place the cursor | clipboard | result
cases=(
    "|Home|1a-B|1A0B0000"
    "00000000|Home Right Right|DEADBEEF12|00DEADBE"
    "FFFFFFFF|Home shift+End|12|12000000"
)
for row in "${cases[@]}"; do
    IFS='|' read -r start keys clipboard result <<<"$row"
    if [[ -n $start ]]; then
        e2e_key Home
        e2e_type "$start"
        e2e_expect_cells "$main" "$start" "typed $start"
    fi
    e2e_set_clipboard "$clipboard"
    read -ra key_list <<<"$keys"
    e2e_key "${key_list[@]}" shift+Insert
    e2e_expect_cells "$main" "$result" "pasted \"$clipboard\" after $keys"
done
