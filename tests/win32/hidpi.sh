#!/usr/bin/env bash
# The Windows build's chooser at 144 pixels per inch under wine, on a screen large enough for the
# window grown by half: the motherboard picture on screen is the sharp one (drawn at twice the
# size) made smaller, not the small one stretched, told apart by how far the screen's pixels are
# from each, as the Linux test of a dense screen does. The prefix is at 144 for this test alone.
# Screenshot: win_hidpi_chooser.
set -euo pipefail
here=$(dirname "$0")
source "$here/../common/xdo.sh"
source "$here/wine.sh"
pictures="$here/../../pictures"
work=$(mktemp -d)
trap 'wine_set_dpi 96; wine_stop; rm -rf "$work"' EXIT
wine_set_dpi 144
wine_away

wine_start "$work/out" c_host
window=$(wine_dialog)
convert "$pictures/motherboard@2x.jpg" -filter Triangle -resize 240x215! "$work/sharp.png"
convert "$pictures/motherboard.jpg" -filter Triangle -resize 240x215! "$work/stretched.png"
# The client area, 816 x 533 at 144 pixels per inch, is at the bottom of the window wine draws,
# with a border as wide at the sides as at the bottom; Image2 at 16, 8 of it, 160 x 143, grown
# by half.
read -r w h < <(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {print w, $2}')
border=$(((w - 816) / 2))
[ "$border" -ge 0 ] && [ "$border" -le 8 ] || e2e_fail "the window is $w x $h, not a client area 816 wide in a border"
e2e_cut_drawn "$window" win_hidpi_chooser $((border + 24)) $((h - 533 - border + 12)) 240 215 "$work/shown.png" \
    "$work/sharp.png" "$work/stretched.png"
e2e_shows_sharp "the motherboard picture on screen" "$work/shown.png" "$work/sharp.png" "$work/stretched.png"
e2e_wm_close "$window"
e2e_wait_exit "$e2e_pid"
