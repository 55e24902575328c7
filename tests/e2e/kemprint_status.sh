#!/usr/bin/env bash
# kemprint's exit statuses, each case once, with what it writes on stdout and stderr: 0 for a
# description written; 1 for nothing described (the window closed before a page was chosen, or
# no window at all); 2 for a usage error; 3 for an output that cannot take the description,
# found before any window opens, or for the help and the version once they are written. Also
# --version, and --help (or -h) naming every option of the man page.
set -euo pipefail
here=$(dirname "$0")
source "$here/../common/xdo.sh"
source "$here/operate.sh"
kemprint="$KEMDIAL_BUILD/host/kemprint"
work=$(mktemp -d)
trap 'e2e_stop_all; rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic titles

# expect CASE STATUS STDOUT [STDERR-REGEX]: what the last run left (status, $work/out, .err);
# without a regex, kemprint must have said nothing on stderr (Qt may have).
expect() {
    [ "$e2e_status" -eq "$2" ] || e2e_fail "$1: status $e2e_status, not $2; stderr: $(cat "$work/out.err")"
    printf "$3" >"$work/expected"
    cmp -s "$work/expected" "$work/out" || e2e_fail "$1: stdout is $(od -An -c "$work/out" | head -n2)"
    if [ -n "${4:-}" ]; then
        grep -Eq "$4" "$work/out.err" || e2e_fail "$1: stderr does not match /$4/: $(cat "$work/out.err")"
    elif grep -q '^kemprint' "$work/out.err"; then
        e2e_fail "$1: kemprint complained: $(cat "$work/out.err")"
    fi
    echo "kemprint_status: $1: status $2, stderr: $(tail -n1 "$work/out.err")"
}

# windowed CASE OPERATE: kemprint on this display, its window worked by OPERATE.
windowed() {
    e2e_start "$work/out" "$kemprint"
    local window
    window=$(e2e_wait_window_of "$e2e_pid")
    e2e_wait_title "$window" "Квиндра - Копьютеры"
    "$2" "$window"
    e2e_wait_exit "$e2e_pid" 5
}
# at_once CASE CMD...: a run that must end without a window, which would keep it waiting.
at_once() {
    e2e_start "$work/out" "$@"
    e2e_wait_exit "$e2e_pid" 5
}

windowed written operate_first_page
expect "description written" 0 'FDD\\\n'

windowed closed e2e_close_box
expect "closed before a page was chosen" 1 '' '^kemprint: nothing described$'

at_once env -u DISPLAY "$kemprint"
expect "no window could be shown" 1 '' '^Kemdial: no display'
grep -q '^kemprint: nothing described$' "$work/out.err" || e2e_fail "no window: kemprint did not say so"

at_once "$kemprint" --raw --bogus
expect "unknown argument" 2 '' "^kemprint: unknown argument '--bogus'"

# The output's own faults end every run at once with status 3: a description's before the
# window opens, the help's and the version's when they are written.
for args in "description:" "help:--help" "version:--version"; do
    what=${args%%:*}
    for output in closed read-only full; do
        case $output in
            closed) redirect='>&-' ;;
            read-only) redirect='1</dev/null' ;;
            full) redirect='>/dev/full' ;;
        esac
        e2e_start "$work/out" bash -c "exec \"\$0\" ${args#*:} 2>\"\$1.err\" $redirect" "$kemprint" "$work/out"
        e2e_wait_exit "$e2e_pid" 5
        expect "the $what to standard output $output" 3 '' "^kemprint: cannot write the $what to standard output: "
    done
done

at_once "$kemprint" --version
expect "--version" 0 "kemprint (Kemdial) $KEMDIAL_VERSION\\n"

# --help and -h print the same help, which names every option of the man page.
at_once "$kemprint" -h
cp "$work/out" "$work/help"
at_once "$kemprint" --help
expect "--help" 0 "$(sed 's/[%\\]/&&/g' "$work/help")\\n"
grep -q '^Usage: kemprint' "$work/help" || e2e_fail "--help: no usage line: $(head -n1 "$work/help")"
sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$here/../../man/kemprint.1" | grep -E '^\.(B|BR) ' |
    grep -oE '\\-(\\-)?[a-z]+' | sed 's/\\//g' >"$work/options"
[ -s "$work/options" ] || e2e_fail "no options found in kemprint(1)"
while read -r option; do
    grep -qE -- "(^|[ ,])$option([ ,]|$)" "$work/help" || e2e_fail "--help does not list $option, which kemprint(1) does"
done <"$work/options"
echo "kemprint_status: --help and -h list $(paste -sd' ' "$work/options")"
