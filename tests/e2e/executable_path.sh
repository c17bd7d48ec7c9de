# The table is looked for beside the executable as the system names it, byte for byte: in a
# directory whose name is no UTF-8 ("caf" and the Latin-1 byte E9) the table beside the program
# is read, and without one there the report quotes that directory. An executable whose path is
# longer than the system can give (PATH_MAX) reads no table at all and reports it in the "Error"
# dialog, instead of reading a table elsewhere. A decoy table lies in the directory above each
# time. The dialog's text is read over the accessibility bus, as a screen reader reads it.
# Usage: bash executable_path.sh PROGRAM
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
program=$1
exe_name=$(basename "$program")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

e2e_begin
e2e_start_accessibility_bus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The system's reason is quoted in its own words, untranslated.
export LC_ALL=C.UTF-8
printf 'Decoy condition\r\n' >"$E2E_TMP/Ulvox_Error.dat"

# Fails unless the "Error" dialog's text is exactly the lines $2 and $3; $1 names the step.
expect_dialog_text() {
    local text
    text=$(timeout 60 "$E2E_PYTHON" "$here/read_dialog_text.py" Error 2>&1) ||
        e2e_fail "$1: the Error dialog's text could not be read: $text"
    [[ $text == *"$2"$'\n'"$3"* ]] ||
        e2e_fail "$1: the Error dialog says"$'\n'"$text"$'\n'"instead of"$'\n'"$2"$'\n'"$3"
}

# caf\xe9 with a table of its own: no dialog.
latin1=$E2E_TMP/$'caf\xe9'
mkdir -p "$latin1"
cp "$program" "$latin1/"
printf 'Motor stall\r\n' >"$latin1/Ulvox_Error.dat"
e2e_start_app "$latin1/$exe_name"
e2e_wait_first_window "in caf\\xe9/"
[[ $E2E_FIRST == main ]] || e2e_fail "in caf\\xe9/: the table beside the program was not read"
e2e_note "ok - in caf\\xe9/ the table beside the program is read"
e2e_stop "$E2E_APP_PID"

# caf\xe9 without a table: the Error dialog, and not the decoy one level up.
rm "$latin1/Ulvox_Error.dat"
e2e_start_app "$latin1/$exe_name"
e2e_wait_first_window "in caf\\xe9/ without a table"
[[ $E2E_FIRST == error ]] || e2e_fail "in caf\\xe9/ without a table: no Error dialog, a table elsewhere was read"
# The path as the system gave it, shown in the table's code page, in which E9 is "é".
shown=$E2E_TMP/café/Ulvox_Error.dat
expect_dialog_text "in caf\\xe9/ without a table" "Loading ErrorCodes from file \"$shown\" failed!" \
    "Cannot open file $shown [EFOpenError]"
e2e_note "ok - in caf\\xe9/ without a table the Error dialog names the path beside the program"
e2e_stop "$E2E_APP_PID"

# A path of more than PATH_MAX (4096) bytes: reached one directory at a time, as no single path
# of that length can be opened. A table lies beside the program and a decoy one level up.
deep=$E2E_TMP/deep
mkdir -p "$deep"
(
    cd "$deep" || exit 1
    for ((i = 0; i < 20; i++)); do
        name=$(printf 'level%03d-%0240d' "$i" 0)
        mkdir "$name" && cd "$name" || exit 1
        printf 'Decoy condition\r\n' >Ulvox_Error.dat
    done
    cp "$program" . && printf 'Motor stall\r\n' >Ulvox_Error.dat
    # env, not the shell, starts it: the shell would make the name absolute, too long to run.
    env QT_QPA_PLATFORM=xcb "./$exe_name" >"$E2E_TMP/app.log" 2>&1 </dev/null &
    echo $! >"$E2E_TMP/deep.pid"
) || e2e_fail "could not make the deep directory"
E2E_APP_PID=$(cat "$E2E_TMP/deep.pid")
e2e_track "$E2E_APP_PID"
e2e_wait_first_window "beyond PATH_MAX"
[[ $E2E_FIRST == error ]] || e2e_fail "beyond PATH_MAX: no Error dialog, a table was read from a path the system did not give"
expect_dialog_text "beyond PATH_MAX" 'Loading ErrorCodes from file "Ulvox_Error.dat" failed!' \
    "Cannot find the path of the running executable: /proc/self/exe: File name too long [EFOpenError]"
e2e_note "ok - beyond PATH_MAX no table is read, and the Error dialog says why"
e2e_focus "$E2E_WINDOW"
e2e_key Return
e2e_wait_window "$E2E_MAIN_TITLE"
e2e_note "ok - the main window follows"
