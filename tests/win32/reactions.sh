#!/usr/bin/env bash
# The control reactions of the Windows build under wine, by mouse and keys, each in a fresh run
# of the C host bound at load time:
# - presets and RAID: DDR (400), DDRIII (1000), "667" typed, DDRII checked (800) and unchecked
#   again (the text stays); IDE RAID checked (it checks and locks IDE), IDE clicked (locked: it
#   stays checked), IDE RAID unchecked (IDE stays checked); SATA RAID checked and unchecked,
#   then SATA, free again, unchecked: the description says which boxes count and which
#   frequency;
# - the spin controls: Up in the clock's edit, a click on the bus clock's down arrow, Down in
#   the cache's edit at its lowest position: stepped values grouped as the locale groups them;
# - the press colours of the motherboard caption and of both links, and the links' "open",
#   recorded by an xdg-open first on PATH, where wine's shell sends a URL; a press on the
#   caption, the picture or the link released outside it clicks nothing;
# - the close box: at once in a first call (nothing described), and on the processor page,
#   which it closes as "Далее" does.
set -euo pipefail
here=$(dirname "$0")
source "$here/../common/xdo.sh"
source "$here/wine.sh"
work=$(mktemp -d)
trap 'wine_stop; rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
SCRIPT
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

wine_start "$work/out" c_host
window=$(wine_dialog)
e2e_until_title "$window" 'Системная плата' -- wine_click "$window" 96 80 # Image2
wine_click "$window" 95 82   # ckbDDR
wine_click "$window" 215 82  # ckbDDRIII
wine_click "$window" 424 82  # edtMGz
e2e_key End shift+Home
e2e_type 667
wine_click "$window" 151 82  # ckbDDRII: checked
wine_click "$window" 151 82  # ckbDDRII: unchecked
wine_click "$window" 205 112 # ckbIDERAID's box, at its right: checked
wine_click "$window" 135 112 # ckbIDE, locked
wine_click "$window" 323 112 # ckbSATARAID: checked
sleep 0.3
e2e_screenshot win_reactions
wine_click "$window" 205 112 # ckbIDERAID: unchecked
wine_click "$window" 323 112 # ckbSATARAID: unchecked
wine_click "$window" 239 112 # ckbSATA, free again
sleep 0.3
wine_click "$window" 496 268 # "Далее"
e2e_wait_exit "$e2e_pid"
expect_bytes "presets and RAID" "$work/out" 'DDR800\\DDRIII-800\\IDE\\FDD\\'

# A press released outside what was pressed clicks nothing: the motherboard caption (grey while
# held, so the press is seen to arrive) and then its picture, each released at the screen's
# corner, leave the chooser as it was, and the processor picture's click then chooses its page.
wine_start "$work/out" c_host
window=$(wine_dialog)
wine_hold "$window" 90 160 '#808080' 16 151 161 19 # Label2, grey while held
wine_away
wine_release
wine_press "$window" 96 80 # Image2
wine_away
wine_release
e2e_until_title "$window" $'Проце\x63сор' -- wine_click "$window" 272 81  # Image4
wine_click "$window" 118 123 # edchas
e2e_key Up
wine_click "$window" 148 192 # UpDown5's down arrow
wine_away
wine_click "$window" 118 151 # edCash, at 1, the lowest
e2e_key Down
sleep 0.3
wine_click "$window" 496 268
e2e_wait_exit "$e2e_pid"
expect_bytes "spin controls" "$work/out" '3\xa0001Mhz/1Mb/1\xa0332Mhz/'

# Label16 (232, 331; 89 x 13) shows the site's host name in blue; held, red; then purple.
wine_start "$work/out" c_host
window=$(wine_dialog)
wine_hold "$window" 90 160 '#808080' 16 151 161 19 # Label2, grey while held
wine_release
e2e_wait_title "$window" 'Системная плата'
wine_colour_in "$window" 232 331 89 13 '#0000FF' || e2e_fail "the link is not blue"
# Released outside, the link opens nothing: the site is opened once, by the click below.
wine_hold "$window" 276 337 '#FF0000' 232 331 89 13 # Label16, red while held
wine_away
wine_release
wine_hold "$window" 276 337 '#FF0000' 232 331 89 13 # Label16, red while held
wine_release
wine_colour_in "$window" 232 331 89 13 '#800080' || e2e_fail "the released link is not purple"
for _ in $(seq 50); do [ -s "$work/opened" ] && break; sleep 0.1; done
[ "$(cat "$work/opened" 2>/dev/null)" = "http://example.com/" ] \
    || e2e_fail "the link opened: $(cat "$work/opened" 2>/dev/null)"
echo "reactions.sh: Label16 opened $(cat "$work/opened"), blue, red while held, purple after"
wine_close_box "$window"
e2e_wait_exit "$e2e_pid"
expect_bytes "the close box on the motherboard page" "$work/out" 'FDD\\'
[ "$(grep -c . "$work/opened")" -eq 1 ] || e2e_fail "the site was opened $(grep -c . "$work/opened") times, not once"

# Label31 (232, 334) on the processor page keeps its blue: the press colours are Label16's.
rm "$work/opened"
wine_start "$work/out" c_host
window=$(wine_dialog)
e2e_until_title "$window" $'Проце\x63сор' -- wine_click "$window" 272 81
wine_click "$window" 276 340
for _ in $(seq 50); do [ -s "$work/opened" ] && break; sleep 0.1; done
[ "$(cat "$work/opened" 2>/dev/null)" = "http://example.com/" ] \
    || e2e_fail "Label31 opened: $(cat "$work/opened" 2>/dev/null)"
wine_colour_in "$window" 232 334 89 13 '#0000FF' || e2e_fail "Label31 is not blue after its press"
! wine_colour_in "$window" 232 334 89 13 '#800080' || e2e_fail "Label31 turned purple"
echo "reactions.sh: Label31 opened $(cat "$work/opened") and stayed blue"
wine_close_box "$window"
e2e_wait_exit "$e2e_pid"
expect_bytes "the close box on the processor page" "$work/out" '3\xa0000Mhz/1Mb/1\xa0333Mhz/'

wine_start "$work/out" c_host
window=$(wine_dialog)
wine_close_box "$window"
e2e_wait_exit "$e2e_pid"
[ "$e2e_status" -eq 0 ] || e2e_fail "the host exited with $e2e_status after the close box"
expect_bytes "the close box at once" "$work/out" ''
