#!/usr/bin/env bash
# Control reactions as an operator meets them on a real X server, each in a fresh run of the
# plain C host (a first call):
# - the motherboard picture, the DDRII box, then "Далее": the description holds the DDRII preset
#   frequency, "DDRII-800\";
# - Enter at once, then Alt+F4: the covered button, which holds the focus, gives its marker.
set -euo pipefail
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic titles
source "$(dirname "$0")/../common/xdo.sh"
host="$KEMDIAL_BUILD/tests/c_host"
work=$(mktemp -d)
trap 'e2e_stop_all; rm -rf "$work"' EXIT

e2e_start "$work/out" "$host"
window=$(e2e_wait_window '^Квиндра')
e2e_activate "$window"
# the motherboard picture, Image2
e2e_until_title "$window" 'Системная плата' -- e2e_click "$window" 96 80
e2e_click "$window" 151 82 # the DDRII box's indicator, with the page at 0, 0
sleep 0.2                  # a few refresh ticks, so the preview shows what will be returned
e2e_screenshot reactions_ddr2 >/dev/null
e2e_click "$window" 496 268 # "Далее", Button2
e2e_wait_exit "$e2e_pid"
[ "$e2e_status" -eq 0 ] || e2e_fail "the host exited with $e2e_status after \"Далее\""
grep -qF 'DDRII-800\' "$work/out" || e2e_fail "the description lacks DDRII-800\\: $(od -c "$work/out" | head -n3)"
echo "reactions: DDRII then Далее: $(cat "$work/out")"

e2e_start "$work/out" "$host"
window=$(e2e_wait_window '^Квиндра')
e2e_activate "$window"
e2e_key Return # to the focus, wherever the window put it
e2e_wm_close "$window"
e2e_wait_exit "$e2e_pid"
[ "$e2e_status" -eq 0 ] || e2e_fail "the host exited with $e2e_status after Enter and Alt+F4"
[ "$(cat "$work/out")" = YYYYYYAAAAAHOOOOOOOOOOOO ] || e2e_fail "Enter at once gave: $(od -c "$work/out" | head -n3)"
echo "reactions: Enter at once: $(cat "$work/out")"
