#!/usr/bin/env bash
# The Windows build's entry window operated from the keyboard alone under wine (no pointer
# event at all), each in a fresh run of the C host bound at load time:
# - Enter at once, then Alt+F4: the covered button, which holds the focus, gives its marker;
# - the motherboard worked example: Tab to the picture, Enter, the fields in the designed tab
#   order (typing, Space, Up in the sound channels' edit), Shift+Tab back to "Далее", Enter;
# - the processor worked example: Tab twice to its picture, Space, the fields, Shift+Tab back to
#   "Далее", Space.
# - Escape closing nothing: on the chooser, and on the page in the maker box before and after
#   its completion.
# Screenshot: win_keyboard_chooser_focus (the motherboard picture's focus frame).
set -euo pipefail
here=$(dirname "$0")
source "$here/../common/xdo.sh"
source "$here/wine.sh"
source "$here/operate.sh"
work=$(mktemp -d)
trap 'wine_stop; rm -rf "$work"' EXIT
wine_away

wine_start "$work/out" c_host
window=$(wine_dialog)
e2e_key Return
e2e_wm_close "$window"
e2e_wait_exit "$e2e_pid"
expect_bytes "Enter at once" "$work/out" 'YYYYYYAAAAAHOOOOOOOOOOOO'

wine_start "$work/out" c_host
window=$(wine_dialog)
e2e_key Escape Tab Return
e2e_wait_title "$window" 'Системная плата'
e2e_key Escape
e2e_type ASU
e2e_key Escape
e2e_wm_close "$window"
e2e_wait_exit "$e2e_pid"
expect_bytes "Escape on the chooser, in the maker box and after its completion" "$work/out" 'ASUS FDD\\'

wine_start "$work/out" c_host
window=$(wine_dialog)
e2e_key Tab
e2e_screenshot win_keyboard_chooser_focus
e2e_key shift+Tab
motherboard_by_keys "$window"
e2e_wait_exit "$e2e_pid"
expect_bytes "motherboard by keys" "$work/out" "$mother_example"

wine_start "$work/out" c_host
window=$(wine_dialog)
processor_by_keys "$window"
e2e_wait_exit "$e2e_pid"
expect_bytes "processor by keys" "$work/out" "$cpu_example"
