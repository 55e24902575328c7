#!/usr/bin/env bash
# The entry window's layout on a real X server, operated with real clicks and keys at the
# coordinates the form gives, each in a fresh run of the plain C host:
# - the frame: position, client area, fixed size;
# - the top rows of the processor caption lie under the picture: a click there gives the
#   picture's caption, a click lower down the label's;
# - the motherboard page: the maker box completes "abi" to "abit ", Enter does nothing, Tab
#   keeps the completion, a check box, "Далее": the description;
# - the same window with a taller font, where the form scales; screenshots of each.
set -euo pipefail
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic titles
source "$(dirname "$0")/../common/xdo.sh"
host="$KEMDIAL_BUILD/tests/c_host"
work=$(mktemp -d)
trap 'e2e_stop_all; rm -rf "$work"' EXIT

# Starts the host and sets window to its dialog's id, once the dialog is active.
open_window() {
    e2e_start "$work/out" "$host"
    window=$(e2e_wait_window '^Квиндра - Копьютеры$')
    e2e_activate "$window"
}

# The window and its frame where the form puts them, and a size the window manager may not
# change.
open_window
frame=$(e2e_frame_of "$window")
read -r fx fy < <(xwininfo -id "$frame" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {print x, $4}')
[ "$fx $fy" = "222 226" ] || e2e_fail "the frame is at $fx, $fy"
size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {print w "x" $2}')
[ "$size" = 544x355 ] || e2e_fail "the client area is $size"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q 'minimum size: 544 by 355' <<<"$hints" && grep -q 'maximum size: 544 by 355' <<<"$hints" \
    || e2e_fail "the size is not fixed: $hints"
e2e_screenshot layout_chooser
# the processor picture's bottom row, over the caption
e2e_until_title "$window" $'Проце\x63сор' -- e2e_click "$window" 270 152
e2e_screenshot layout_processor_page
e2e_stop_all

open_window
# the processor caption below the picture
e2e_until_title "$window" $'Процес\x63ор' -- e2e_click "$window" 270 160
e2e_stop_all

open_window
e2e_until_title "$window" 'Системная плата' -- e2e_click "$window" 90 160 # the motherboard caption
e2e_click "$window" 300 18 # the maker box
e2e_type abi
e2e_key Return
e2e_key Tab
e2e_click "$window" 150 179 # ckbLan's box
sleep 0.3
e2e_screenshot layout_motherboard_page
xdotool getwindowname "$window" >/dev/null 2>&1 || e2e_fail "Enter in a box closed the window"
e2e_click "$window" 496 268 # "Далее"
e2e_wait_exit "$e2e_pid"
[ "$e2e_status" -eq 0 ] || e2e_fail "the host exited with $e2e_status"
[ "$(cat "$work/out")" = 'abit  FDD\LAN\' ] || e2e_fail "the description is: $(od -c "$work/out" | head -n3)"
echo "layout: abi, Enter, Tab, LAN, Далее: $(cat "$work/out")"

# A taller window font: text height 16 instead of 13, so everything grows by 16/13.
export FONTCONFIG_FILE="$(dirname "$0")/../common/wide-font.conf"
open_window
size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {print w "x" $2}')
[ "$size" = 670x437 ] || e2e_fail "with the taller font the client area is $size"
e2e_screenshot layout_tall_font_chooser
# the motherboard picture
e2e_until_title "$window" 'Системная плата' -- e2e_click "$window" $((90 * 16 / 13)) $((60 * 16 / 13))
e2e_screenshot layout_tall_font_motherboard_page
