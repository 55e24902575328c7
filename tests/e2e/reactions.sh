#!/usr/bin/env bash
# Control reactions as an operator meets them on a real X server, each in a fresh run of the
# plain C host (a first call):
# - the motherboard picture, the DDRII box, then "Далее": the description holds the DDRII preset
#   frequency, "DDRII-800\";
# - Enter at once, then Alt+F4: the covered button, which holds the focus, gives its marker.
set -euo pipefail
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic titles
host="$KEMDIAL_BUILD/tests/c_host"
mkdir -p "$KEMDIAL_SCREENSHOTS"
work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "reactions: $*" >&2; exit 1; }

# Prints the id of the visible window whose title starts with $1, once it is mapped.
find_window() {
    local window
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -n1) || true
        [ -n "$window" ] && { echo "$window"; return; }
        sleep 0.1
    done
    fail "no window titled $1 appeared"
}

# Clicks at a point of the window's client area, in the form's own coordinates.
click_at() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

# Waits for the host to end; fails unless it ended with status 0.
wait_exit() {
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the host did not end after $1"
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the host exited with $status after $1"
}

"$host" >"$work/out" &
pid=$!
window=$(find_window 'Квиндра')
xdotool windowactivate --sync "$window"
click_at 96 80 # the motherboard picture, Image2
find_window 'Системная плата' >/dev/null
click_at 151 82 # the DDRII box's indicator, with the page at 0, 0
sleep 0.3       # a few refresh ticks, so the preview shows what will be returned
import -window root "$KEMDIAL_SCREENSHOTS/reactions_ddr2.png"
click_at 496 268 # "Далее", Button2
wait_exit '"Далее"'
grep -qF 'DDRII-800\' "$work/out" || fail "the description lacks DDRII-800\\: $(od -c "$work/out" | head -n3)"
echo "reactions: DDRII then Далее: $(cat "$work/out")"

"$host" >"$work/out" &
pid=$!
window=$(find_window 'Квиндра')
xdotool windowactivate --sync "$window"
xdotool key Return # to the focus, wherever the window put it
xdotool key alt+F4
wait_exit 'Enter and Alt+F4'
[ "$(cat "$work/out")" = YYYYYYAAAAAHOOOOOOOOOOOO ] || fail "Enter at once gave: $(od -c "$work/out" | head -n3)"
echo "reactions: Enter at once: $(cat "$work/out")"
