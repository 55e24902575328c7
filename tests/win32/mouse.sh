#!/usr/bin/env bash
# The Windows build's entry window operated by mouse under wine, each in a fresh run of the C
# host bound at load time (tests/hosts/c_host.c), byte for byte:
# - the motherboard and the processor worked examples, the processor's clock and bus clock
#   grouped with the no-break space of the Russian locale (0xA0 in Windows-1251);
# - completion keeping the typed case: "abi" in the maker box and Tab leave "abit " (the
#   entry's trailing blank included), and a Cyrillic model typed into the box without entries;
#   "nForce 8" in the chipset box completes to "nForce 8300", Backspace removes the completion,
#   and a "7" typed before the "8" completes nothing: "nForce 78".
# Screenshots: win_chooser, win_motherboard_page, win_processor_page.
set -euo pipefail
here=$(dirname "$0")
source "$here/../common/xdo.sh"
source "$here/wine.sh"
source "$here/operate.sh"
work=$(mktemp -d)
trap 'wine_stop; rm -rf "$work"' EXIT

wine_start "$work/out" c_host
window=$(wine_dialog)
e2e_screenshot win_chooser
motherboard_by_mouse "$window"
e2e_screenshot win_motherboard_page
next "$window"
e2e_wait_exit "$e2e_pid"
expect_bytes "motherboard by mouse" "$work/out" "$mother_example"

wine_start "$work/out" c_host
window=$(wine_dialog)
processor_by_mouse "$window"
e2e_screenshot win_processor_page
next "$window"
e2e_wait_exit "$e2e_pid"
expect_bytes "processor by mouse" "$work/out" "$cpu_example"

wine_start "$work/out" c_host
window=$(wine_dialog)
# Label2, the motherboard caption
e2e_until_title "$window" 'Системная плата' -- wine_click "$window" 90 160
wine_click "$window" 300 18 # cmbNameOfFirma
e2e_type abi
e2e_key Tab
wine_click "$window" 148 50 # cmbModelMother
e2e_type "Мать"
wine_click "$window" 336 50 # cmbChipset
e2e_type "nForce 8"
e2e_key BackSpace Left
e2e_type 7
sleep 0.3
next "$window"
e2e_wait_exit "$e2e_pid"
# "Мать" is 0xCC 0xE0 0xF2 0xFC in Windows-1251.
expect_bytes "typed case, Cyrillic, Backspace, typing inside" "$work/out" 'abit  \xcc\xe0\xf2\xfc <nForce 78>\\FDD\\'
