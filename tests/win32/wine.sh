# Helpers for the end-to-end scripts of the Windows build, sourced after tests/common/xdo.sh on a
# display of tests/common/xsession. Programs run under wine in the build's prefix
# ($KEMDIAL_WINEPREFIX, made by prefix.sh), from $KEMDIAL_BUILD/bin. The sourcing script calls
# wine_stop from its EXIT trap: it ends the prefix's wineserver and every program of it.
#
# Wine draws the caption and the border of the dialog itself, inside its X window; coordinates
# given to wine_click are relative to the Win32 client area, as the form's are.

export WINEPREFIX=$KEMDIAL_WINEPREFIX WINEDEBUG=-all
# The form's font has its Cyrillic letters, and the ANSI code page is Windows-1251.
export LANG=ru_RU.UTF-8
unset LC_ALL LC_CTYPE LC_NUMERIC
wine_bin=$KEMDIAL_BUILD/bin
# With the Russian layout beside the US one, which wine reads when it starts, xdotool types
# Latin and Cyrillic letters alike.
setxkbmap -layout us,ru

# On a busy machine wine at times loses track of where its window is, under a window manager
# that frames it (it takes the window's place inside the frame, 0, 0, for its place on the
# screen): every click then misses the window, however often it comes, until the window is
# moved. So a click or close box that showed no effect is tried again after the window was
# moved by a pixel and back (e2e_until_title, e2e_until_gone), which puts wine right.
e2e_before_again=wine_resync
wine_resync() {
    local x y
    read -r x y < <(xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {print x, $4}')
    [ -n "$y" ] || return 0 # gone meanwhile
    timeout 5 xdotool windowmove --sync "$1" $((x + 1)) "$y" >/dev/null 2>&1 || true
    timeout 5 xdotool windowmove --sync "$1" "$x" "$y" >/dev/null 2>&1 || true
}

wine_stop() {
    e2e_stop_all
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}

# wine_set_dpi DPI: the prefix's pixels per inch, which every program reads when the prefix's
# wineserver starts: so the server is ended here.
wine_set_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}

# wine_start OUT PROGRAM [ARG...]: as e2e_start, for PROGRAM.exe of the build. Its stdin is
# $wine_stdin where that is set (a fifo the script writes lines to).
wine_start() {
    local out=$1 program=$2
    shift 2
    if [ -n "${wine_stdin:-}" ]; then
        wine "$wine_bin/$program.exe" "$@" <"$wine_stdin" >"$out" 2>"$out.err" &
    else
        wine "$wine_bin/$program.exe" "$@" >"$out" 2>"$out.err" &
    fi
    e2e_pid=$!
    e2e_pids+=("$e2e_pid")
}

# wine_dialog [SECONDS=60]: prints the id of the entry window once it is on screen, titled as
# when it opens, and has taken the keyboard focus by itself (nothing activates it): the X focus,
# and wine's own, on its covered button, where the next key goes.
wine_dialog() {
    local window
    window=$(e2e_wait_window '^Квиндра - Копьютеры$' "${1:-60}")
    wine_wait_focus "$window"
    wine_wait_keys 'Квиндра - Копьютеры' Button1
    echo "$window"
}

# wine_wait_keys TITLE TEXT: within 30 s wine sends keys to the control with the window text
# TEXT in the foreground window titled TITLE: wine routes a key by its own foreground window
# and focus, which need not yet follow the X focus.
wine_wait_keys() {
    local now end=$((SECONDS + 30))
    while [ "$SECONDS" -lt "$end" ]; do
        now=$(wine "$KEMDIAL_BUILD/bin/focus_of.exe" 2>/dev/null | tr -d '\r')
        [ "$now" = "$1"$'\t'"$2" ] && return
        sleep 0.1
    done
    e2e_fail "the keys do not go to $2 in \"$1\" (they go to \"${now//$'\t'/\" in \"}\")"
}

# wine_wait_focus WINDOW: WINDOW has the X keyboard focus within 30 s.
wine_wait_focus() {
    for _ in $(seq 300); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return
        sleep 0.1
    done
    e2e_fail "window $1 has not taken the keyboard focus (window $(xdotool getwindowfocus 2>/dev/null) has it)"
}

# wine_client WINDOW: sets wine_x and wine_y to the client area's place in WINDOW and wine_w
# and wine_h to WINDOW's size; the border is as wide at the sides as at the bottom.
wine_client() {
    read -r wine_w wine_h < <(xwininfo -id "$1" | awk '/Width:/ {w = $2} /Height:/ {print w, $2}')
    wine_x=$(((wine_w - 544) / 2))
    wine_y=$((wine_h - 355 - wine_x))
}

# wine_click WINDOW X Y: a real left click at X, Y of the dialog's client area.
wine_click() {
    wine_client "$1"
    xdotool mousemove --window "$1" $(($2 + wine_x)) $(($3 + wine_y)) click 1
    sleep 0.15
}

# wine_press WINDOW X Y / wine_release: the left button pressed at X, Y of the client area and
# held, then released.
wine_press() {
    wine_client "$1"
    xdotool mousemove --window "$1" $(($2 + wine_x)) $(($3 + wine_y)) mousedown 1
    sleep 0.15
}
wine_release() {
    xdotool mouseup 1
    sleep 0.15
}

# wine_hold WINDOW X Y COLOUR RX RY RW RH: the left button pressed at X, Y and held until the
# rectangle RX, RY, RW x RH of the client area shows COLOUR (a press colour); a press that
# shows none is released away from the window and made again, after wine_resync, three times
# at most.
wine_hold() {
    local try
    for try in 1 2 3; do
        wine_press "$1" "$2" "$3"
        wine_colour_in "$1" "$5" "$6" "$7" "$8" "$4" && return 0
        wine_away
        wine_release
        wine_resync "$1"
    done
    e2e_fail "a press at $2, $3 did not turn $5, $6 ($7 x $8) $4"
}

# wine_away: the pointer to a corner of the screen, off every control (an up-down under a
# resting pointer may repeat a step).
wine_away() {
    xdotool mousemove 1 1
}

# wine_close_box WINDOW: clicks the close button at the right end of the caption wine draws,
# and again while the window stays (e2e_until_gone).
wine_close_box() {
    e2e_until_gone "$1" -- wine_click_close_box "$1"
}

# wine_click_close_box WINDOW: one click on that close button.
wine_click_close_box() {
    wine_client "$1"
    xdotool mousemove --window "$1" $((wine_w - wine_x - 9)) $(((wine_y + wine_x) / 2)) click 1 2>/dev/null \
        || return 0 # gone meanwhile
    sleep 0.15
}

# wine_colour_in WINDOW X Y W H COLOUR: true when some pixel of that rectangle of the client
# area has COLOUR (#RRGGBB) on the screen, within a second (the window paints when it can).
wine_colour_in() {
    wine_client "$1"
    local frame_x frame_y pixels
    read -r frame_x frame_y < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {print x, $4}')
    for _ in $(seq 10); do
        pixels=$(import -window root -crop "$4x$5+$((frame_x + wine_x + $2))+$((frame_y + wine_y + $3))" -depth 8 txt:-)
        grep -qi " $6 " <<<"$pixels" && return 0
        sleep 0.1
    done
    return 1
}

# expect_bytes WHAT FILE EXPECTED: FILE holds exactly EXPECTED (printf escapes).
expect_bytes() {
    if ! printf "$3" | cmp -s - "$2"; then
        echo "expected:"; printf "$3" | od -An -c
        echo "got:"; od -An -c "$2"
        [ ! -s "$2.err" ] || { echo "its stderr:"; cat "$2.err"; }
        e2e_fail "$1: another text"
    fi
    echo "${0##*/}: $1: $(od -An -tx1 "$2" | tr -d '\n' | cut -c1-72)... as expected"
}
