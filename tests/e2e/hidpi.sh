#!/usr/bin/env bash
# The window at twice the pixel density (QT_SCALE_FACTOR=2) on a real X server: the chooser shows
# the pictures drawn at twice the size, not the small ones scaled up. The screen is narrower
# than the doubled window, so the window is moved to the screen's corner first. Screenshots
# hidpi_chooser (the motherboard picture with the keyboard's focus frame) and
# hidpi_motherboard_page.
set -euo pipefail
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic titles
source "$(dirname "$0")/../common/xdo.sh"
host="$KEMDIAL_BUILD/tests/c_host"
pictures="$(dirname "$0")/../../pictures"
work=$(mktemp -d)
trap 'e2e_stop_all; rm -rf "$work"' EXIT

e2e_start "$work/out" env QT_SCALE_FACTOR=2 "$host"
window=$(e2e_wait_window '^Квиндра - Копьютеры$')
size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {print w "x" $2}')
[ "$size" = 1088x710 ] || e2e_fail "at twice the density the client area is $size"
xdotool windowmove --sync "$window" 0 0
e2e_activate "$window"
# The motherboard picture, 160 x 143 at 16, 8 of the client area, as the screen shows it once
# drawn, against the sharp drawing and against the small one doubled.
convert "$pictures/motherboard.jpg" -filter Triangle -resize 320x286! "$work/doubled.png"
e2e_cut_drawn "$window" hidpi_chooser_plain 32 16 320 286 "$work/shown.png" "$pictures/motherboard@2x.jpg" \
    "$work/doubled.png"
e2e_shows_sharp "the motherboard picture on screen" "$work/shown.png" "$pictures/motherboard@2x.jpg" \
    "$work/doubled.png" 4
e2e_key Tab
e2e_screenshot hidpi_chooser
e2e_key Return
e2e_wait_title "$window" 'Системная плата'
sleep 0.2
e2e_screenshot hidpi_motherboard_page
