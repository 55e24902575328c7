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
# Image2 at 16, 8 of the client area, 160 x 143, grown by half; looked at until wine has drawn
# it, when it is near one of the two drawings (an unpainted area is some ten times farther).
# The client area, 816 x 533 at 144 pixels per inch, is at the bottom of the window wine draws,
# with a border as wide at the sides as at the bottom.
for _ in $(seq 20); do
    read -r x y w h < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /Width:/ {w = $2} /Height:/ {print x, y, w, $2}')
    border=$(((w - 816) / 2))
    [ "$border" -ge 0 ] && [ "$border" -le 8 ] || e2e_fail "the window is $w x $h, not a client area 816 wide in a border"
    client_y=$((y + h - 533 - border))
    shot=$(e2e_screenshot win_hidpi_chooser)
    convert "$shot" -crop "240x215+$((x + border + 24))+$((client_y + 12))" +repage "$work/shown.png"
    awk -v s="$(e2e_rmse "$work/shown.png" "$work/sharp.png")" -v t="$(e2e_rmse "$work/shown.png" "$work/stretched.png")" \
        'BEGIN { exit !(s < 10000 || t < 10000) }' && break
    sleep 0.5
done
e2e_shows_sharp "the motherboard picture on screen" "$work/shown.png" "$work/sharp.png" "$work/stretched.png"
e2e_wm_close "$window"
e2e_wait_exit "$e2e_pid"
