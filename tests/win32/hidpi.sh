#!/usr/bin/env bash
# The Windows build's chooser at 144 pixels per inch under wine, on a screen large enough for the
# grown window: the motherboard picture on screen is the sharp one (drawn at twice the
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
# The window grows with its font's text height, 20 pixels at 144 pixels per inch where the
# design has 13 (MS Sans Serif's size for that density): each designed figure times 20/13.
scaled() { awk -v v="$1" 'BEGIN { printf "%d", v * 20 / 13 + 0.5 }'; }
client_width=$(scaled 544) client_height=$(scaled 355)
picture="$(scaled 160)x$(scaled 143)"
convert "$pictures/motherboard@2x.jpg" -filter Triangle -resize "$picture!" "$work/sharp.png"
convert "$pictures/motherboard.jpg" -filter Triangle -resize "$picture!" "$work/stretched.png"
# The client area is at the bottom of the window wine draws, with a border as wide at the sides
# as at the bottom; Image2 lies at 16, 8 of it, 160 x 143, all grown.
read -r w h < <(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {print w, $2}')
border=$(((w - client_width) / 2))
[ "$border" -ge 0 ] && [ "$border" -le 8 ] ||
    e2e_fail "the window is $w x $h, not a client area $client_width wide in a border"
e2e_cut_drawn "$window" win_hidpi_chooser $((border + $(scaled 16))) $((h - client_height - border + $(scaled 8))) \
    $(scaled 160) $(scaled 143) "$work/shown.png" "$work/sharp.png" "$work/stretched.png"
e2e_shows_sharp "the motherboard picture on screen" "$work/shown.png" "$work/sharp.png" "$work/stretched.png"
e2e_wm_close "$window"
e2e_wait_exit "$e2e_pid"
