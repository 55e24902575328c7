#!/usr/bin/env bash
# The keyboard focus as the window opens and after it closes, under wine with a window manager,
# with nothing activated by the test:
# - kemprint.exe, a console host with no window: the window takes the focus as it opens, and
#   Enter at once, then its close box, gives the covered button's marker, status 0;
# - owner_host.exe, whose main window is active beside an unowned palette, calls from a key typed
#   into the main window: the window is owned by the main window and active, takes Enter at once,
#   and after the call the main window is active again and has the keyboard.
set -euo pipefail
here=$(dirname "$0")
source "$here/../common/xdo.sh"
source "$here/wine.sh"
work=$(mktemp -d)
trap 'wine_stop; rm -rf "$work"' EXIT
wine_away

wine_start "$work/out" kemprint
window=$(wine_dialog)
e2e_key Return
wine_close_box "$window"
e2e_wait_exit "$e2e_pid"
[ "$e2e_status" -eq 0 ] || e2e_fail "kemprint, Enter at once: status $e2e_status: $(cat "$work/out.err")"
expect_bytes "kemprint, Enter at once, no window activated" "$work/out" 'YYYYYYAAAAAHOOOOOOOOOOOO\r\n'

# wait_line LINE [TENTHS=100]: owner_host has written LINE within TENTHS tenths of a second;
# else fails, or only returns false with a fourth argument.
wait_line() {
    for _ in $(seq "${2:-100}"); do
        grep -qxF "$1" "$work/out" && return
        sleep 0.1
    done
    [ -n "${3:-}" ] && return 1
    e2e_fail "owner_host did not write '$1': $(cat "$work/out")"
}

wine_start "$work/out" owner_host
main=$(e2e_wait_window '^Host main$' 60)
wine_wait_focus "$main"
e2e_key c
window=$(wine_dialog)
wait_line "owner: main"
wait_line "active: dialog"
e2e_key Return
# The close box again should a click on a busy machine be lost.
for _ in 1 2 3; do
    wine_close_box "$window"
    wait_line "active after: main" 30 quiet && break
done
wait_line "active after: main"
wine_wait_focus "$main"
e2e_key q
e2e_wait_exit "$e2e_pid"
expect_bytes "owner_host" "$work/out" \
    'owner: main\nactive: dialog\ndescription: YYYYYYAAAAAHOOOOOOOOOOOO\nactive after: main\nkey after: main\n'
