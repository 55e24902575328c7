#!/usr/bin/env bash
# Draws the two chooser pictures, 160 x 143 JPEG: a motherboard seen from above and a
# processor seen from above; and each again at twice the size, name@2x.jpg, from the same
# strokes, for screens with two device pixels to a pixel. Needs ImageMagick. The pictures are
# committed; rerun this only to change them.
set -euo pipefail
cd "$(dirname "$0")"

# Motherboard: green board, I/O shield, processor socket with capacitors round it, four memory
# slots, a chipset cooler, expansion slots, drive connectors, mounting holes.
caps=""
for x in 40 48 96 104; do caps+="circle $x,14 $((x + 2)),14 circle $x,62 $((x + 2)),62 "; done
for y in 26 38 50; do caps+="circle 38,$y 40,$y circle 98,$y 100,$y "; done
fins=""
for x in $(seq 74 4 94); do fins+="line $x,80 $x,102 "; done
pins=""
for y in $(seq 24 4 48); do pins+="line 56,$y 80,$y "; done
# draw_motherboard SCALE SUFFIX
draw_motherboard() {
    local s=$1 suffix=$2 k="scale $1,$1 "
    convert -size $((160 * s))x$((143 * s)) xc:'#1d6b3c' \
        -fill none -stroke '#2f8a52' -strokewidth 1 \
        -draw "$k"'line 30,70 60,70 line 60,70 70,80 line 100,60 100,96 line 30,104 66,104 line 104,96 150,96' \
        -draw "$k"'line 20,66 20,100 line 140,100 140,130' \
        -stroke '#143f25' -draw "$k"'rectangle 0,0 159,142' \
        -stroke none -fill '#b9bcc0' -draw "$k"'rectangle 3,6 27,62' \
        -fill '#3a3d42' -draw "$k"'rectangle 7,10 23,16 rectangle 7,22 23,28 rectangle 7,34 15,46 rectangle 17,34 23,46 rectangle 7,52 23,58' \
        -fill '#e8dcc0' -stroke '#8c7f62' -draw "$k"'rectangle 44,18 92,58' \
        -stroke none -fill '#cdbf9e' -draw "$k"'rectangle 52,22 84,54' \
        -stroke '#b3a582' -draw "$k$pins" \
        -stroke '#9fa3a8' -strokewidth 2 -draw "$k"'line 92,20 92,56' -strokewidth 1 \
        -stroke '#6f7378' -fill '#30343a' -draw "$k$caps" \
        -stroke none -fill '#16181b' -draw "$k"'rectangle 110,8 114,90 rectangle 119,8 123,90 rectangle 128,8 132,90 rectangle 137,8 141,90' \
        -fill '#f2f2f2' -draw "$k"'rectangle 110,6 114,9 rectangle 119,6 123,9 rectangle 128,6 132,9 rectangle 137,6 141,9' \
        -draw "$k"'rectangle 110,89 114,92 rectangle 119,89 123,92 rectangle 128,89 132,92 rectangle 137,89 141,92' \
        -fill '#4d7fc4' -stroke '#2c5a99' -draw "$k"'rectangle 70,78 98,104' -stroke '#9cc0ee' -draw "$k$fins" \
        -stroke none -fill '#1f3f9a' -draw "$k"'rectangle 10,112 98,117' \
        -fill '#efefe6' -draw "$k"'rectangle 10,123 86,127 rectangle 10,132 86,136' \
        -fill '#d04a2a' -draw "$k"'rectangle 118,106 126,112 rectangle 132,106 140,112 rectangle 118,118 126,124 rectangle 132,118 140,124' \
        -fill '#e7e7e7' -draw "$k"'rectangle 146,24 151,72' \
        -fill '#c9cdd2' -stroke '#7d8288' \
        -draw "$k"'circle 7,136 10,136 circle 152,6 155,6 circle 152,136 155,136 circle 104,70 107,70' \
        -quality 92 "motherboard$suffix.jpg"
}

# Processor: a square green carrier with a metal heat spreader, small components along two
# edges and the gold corner mark, casting a soft shadow on a light ground.
parts=""
for x in 46 56 66 94 104 114; do parts+="rectangle $x,18 $((x + 4)),22 rectangle $x,122 $((x + 4)),126 "; done
# draw_processor SCALE SUFFIX
draw_processor() {
    local s=$1 suffix=$2 k="scale $1,$1 "
    convert -size $((160 * s))x$((143 * s)) xc:'#eef0f2' \
        \( -size $((124 * s))x$((124 * s)) xc:none -fill '#00000060' -draw "$k"'roundrectangle 0,0 123,123 5,5' -blur 0x$((3 * s)) \) \
        -geometry +$((20 * s))+$((13 * s)) -composite \
        -fill '#1f7a3a' -stroke '#14532a' -draw "$k"'roundrectangle 18,10 138,130 4,4' \
        -stroke none -fill '#2b9148' -draw "$k"'rectangle 22,14 134,126' \
        -fill '#d4a63a' -draw "$k"'polygon 22,126 22,114 34,126' \
        -fill '#8a5a2b' -stroke '#c9a44a' -draw "$k$parts" \
        \( -size $((84 * s))x$((84 * s)) -define gradient:direction=SouthEast gradient:'#fbfbfb-#9ea3a8' \
           \( -size $((84 * s))x$((84 * s)) xc:black -fill white -draw "$k"'roundrectangle 0,0 83,83 7,7' \) \
           -alpha off -compose CopyOpacity -composite \) \
        -gravity northwest -geometry +$((36 * s))+$((28 * s)) -compose over -composite \
        -fill none -stroke '#7c8186' -draw "$k"'roundrectangle 36,28 119,111 7,7' \
        -stroke '#c4c8cc' -draw "$k"'roundrectangle 46,38 109,101 4,4' \
        -quality 92 "processor$suffix.jpg"
}

draw_motherboard 1 ""
draw_motherboard 2 @2x
draw_processor 1 ""
draw_processor 2 @2x
