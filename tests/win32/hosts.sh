#!/usr/bin/env bash
# The Windows hosts under wine:
# - Kemrun.exe: the entry window comes first, with no Form5 on screen, and the program ends with
#   status 0 soon after "Далее" or the close box, writing nothing;
# - ShowMyDialog bound at run time by its name and by its ordinal (win_host.exe), each call
#   showing its window; the DLL unloaded and loaded again, which starts its state afresh (a
#   first call closed at once gives nothing, where a later one would compose "FDD\");
# - kemprint.exe: its statuses and what it writes, raw and converted to the ANSI code page
#   (Windows-1251 under the Russian locale, Windows-1252 under another), and its line end.
set -euo pipefail
here=$(dirname "$0")
source "$here/../common/xdo.sh"
source "$here/wine.sh"
source "$here/operate.sh"
work=$(mktemp -d)
trap 'wine_stop; rm -rf "$work"' EXIT

choose_motherboard() {
    e2e_until_title "$1" 'Системная плата' -- wine_click "$1" 96 80
}

for how in next wine_close_box; do
    wine_start "$work/out" Kemrun
    window=$(wine_dialog)
    # Form5 is created while the dialog is open, but must not be shown before it closes.
    for _ in 1 2 3; do
        [ -z "$(xdotool search --onlyvisible --name '^Form5$' 2>/dev/null)" ] \
            || e2e_fail "$how: Form5 is on screen while the entry window is open"
        sleep 0.2
    done
    choose_motherboard "$window"
    "$how" "$window"
    # Kemrun ends only through its main window's first activation.
    e2e_wait_exit "$e2e_pid" 10
    [ "$e2e_status" -eq 0 ] || e2e_fail "$how: Kemrun exited with $e2e_status: $(cat "$work/out.err")"
    [ ! -s "$work/out" ] || e2e_fail "$how: Kemrun wrote to stdout: $(head -c 200 "$work/out")"
    echo "hosts.sh: Kemrun, $how: the entry window first, then status 0"
done

# wait_call STEP COUNT: waits until win_host has written COUNT lines for STEP.
wait_call() {
    for _ in $(seq 100); do [ "$(grep -c "^$1: " "$work/out")" -ge "$2" ] && return; sleep 0.1; done
    e2e_fail "win_host wrote no '$1' line: $(cat "$work/out")"
}
wine_start "$work/out" win_host ordinal name unload name
window=$(wine_dialog)
choose_motherboard "$window"
next "$window"
wait_call ordinal 1
window=$(wine_dialog)
e2e_until_title "$window" $'Проце\x63сор' -- wine_click "$window" 272 81
next "$window"
wait_call name 1
window=$(wine_dialog)
wine_close_box "$window"
e2e_wait_exit "$e2e_pid"
[ "$e2e_status" -eq 0 ] || e2e_fail "win_host exited with $e2e_status: $(cat "$work/out.err")"
expect_bytes "bound by ordinal, by name, unloaded and loaded again" "$work/out" \
    'ordinal: FDD\\\nname: 3\xa0000Mhz/1Mb/1\xa0333Mhz/\nname: \n'

# kemprint_run WHAT STATUS EXPECTED [ARG...]: kemprint with the window operated by $operate
# (none if empty), ended with STATUS, having written EXPECTED (printf escapes).
kemprint_run() {
    local what=$1 status=$2 expected=$3
    shift 3
    wine_start "$work/out" kemprint "$@"
    if [ -n "$operate" ]; then
        window=$(wine_dialog)
        "$operate" "$window"
    fi
    e2e_wait_exit "$e2e_pid" 15
    [ "$e2e_status" -eq "$status" ] || e2e_fail "kemprint $what: status $e2e_status: $(cat "$work/out.err")"
    expect_bytes "kemprint $what" "$work/out" "$expected"
}
maker_and_next() {
    choose_motherboard "$1"
    wine_click "$1" 300 18
    e2e_type "PC P"
    next "$1"
}

operate=maker_and_next
# ® is 0xAE in both code pages; "или" is 0xE8 0xEB 0xE8 in Windows-1251, and not in 1252.
kemprint_run "--raw, status 0" 0 'PC Partner\xae \xe8\xeb\xe8 VTech Computers Systems Ltd. FDD\\\r\n' --raw
LANG=C.UTF-8 kemprint_run "under Windows-1252" 0 'PC Partner\xae ??? VTech Computers Systems Ltd. FDD\\\r\n'
operate=wine_close_box
kemprint_run "closed at once, status 1" 1 ''
grep -qx $'kemprint: nothing described\r' "$work/out.err" || e2e_fail "kemprint said: $(cat "$work/out.err")"
operate=
kemprint_run "--version" 0 "kemprint (Kemdial) $KEMDIAL_VERSION\r\n" --version
kemprint_run "an unknown argument, status 2" 2 '' --bogus
for output in closed read-only; do
    if [ $output = closed ]; then
        wine "$wine_bin/kemprint.exe" >&- 2>"$work/out.err" &
    else
        wine "$wine_bin/kemprint.exe" 1<"$work/out" 2>"$work/out.err" &
    fi
    e2e_pid=$!
    e2e_pids+=("$e2e_pid")
    e2e_wait_exit "$e2e_pid" 10
    [ "$e2e_status" -eq 3 ] || e2e_fail "kemprint with standard output $output: status $e2e_status"
    grep -q '^kemprint: cannot write the description to standard output: ' "$work/out.err" \
        || e2e_fail "kemprint with standard output $output said: $(cat "$work/out.err")"
    [ -z "$(xdotool search --name '^Квиндра' 2>/dev/null)" ] || e2e_fail "a window opened for output $output"
    echo "hosts.sh: kemprint with standard output $output: status 3, before any window"
done
