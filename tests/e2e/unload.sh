#!/usr/bin/env bash
# A plain C host loads the library with dlopen, calls it (the motherboard page chosen, then the
# window closed), unloads it with dlclose, loads it again and calls it again (closed at once),
# and then exits. The library is marked not to be unloaded, so dlclose leaves it mapped and its
# state with it: the second call, though the first after a load, composes for the page chosen
# before, "FDD\". The host must exit with status 0.
set -euo pipefail
here=$(dirname "$0")
source "$here/../common/xdo.sh"
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic titles
work=$(mktemp -d)
trap 'e2e_stop_all; rm -rf "$work"' EXIT

e2e_start "$work/out" "$KEMDIAL_BUILD/tests/unload_host" "$KEMDIAL_BUILD/qt/libKemdial.so"
host=$e2e_pid
window=$(e2e_wait_window_of "$host")
e2e_activate "$window"
# Image2, the motherboard picture
e2e_until_title "$window" "Системная плата" -- e2e_click "$window" 96 80
e2e_wm_close "$window"

# The second load's window, closed at once: the one on the chooser once the first call has
# returned. Its id may well be the first one's, since each call connects to the X server anew
# and the server hands the new connection the ids the old one gave back.
second=
for _ in $(seq 100); do
    if grep -q '^call 1:' "$work/out"; then
        for candidate in $(xdotool search --onlyvisible --pid "$host" 2>/dev/null); do
            [[ $(xdotool getwindowname "$candidate" 2>/dev/null) == Квиндра* ]] && second=$candidate
        done
        [ -n "$second" ] && break
    fi
    sleep 0.1
done
[ -n "$second" ] || e2e_fail "the second load showed no window"
e2e_wm_close "$second"
e2e_wait_exit "$host" 10
echo "unload: the host wrote:"
sed 's/^/  /' "$work/out"
[ "$e2e_status" -eq 0 ] || e2e_fail "the host exited with $e2e_status: $(cat "$work/out.err")"
grep -qx 'call 1: \[FDD\\\]' "$work/out" || e2e_fail "the first call did not return FDD\\"
grep -qx 'unload 1: kept' "$work/out" || e2e_fail "dlclose unmapped the library"
grep -qx 'call 2: \[FDD\\\]' "$work/out" || e2e_fail "the second call did not keep the state of the first"
