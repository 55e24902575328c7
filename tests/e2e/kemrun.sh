#!/usr/bin/env bash
# Kemrun on a real X server: the entry window comes first, with no main window on screen, and
# the program ends with status 0 soon after the entry window is closed by "Далее", by the title
# bar's close button or by Alt+F4.
# A start-up note of Qt's (here on a scale rounding policy it does not know) still reaches
# stderr; Qt's note that XDG_RUNTIME_DIR is not set does not.
set -euo pipefail
here=$(dirname "$0")
source "$here/../common/xdo.sh"
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic titles
kemrun="$KEMDIAL_BUILD/host/Kemrun"
work=$(mktemp -d)
trap 'e2e_stop_all; rm -rf "$work"' EXIT

next() {
    e2e_activate "$1"
    e2e_until_title "$1" "Системная плата" -- e2e_click "$1" 96 80 # Image2, the motherboard picture
    e2e_click "$1" 496 268 # Button2, "Далее"
}
close_box() { e2e_close_box "$1"; }
alt_f4() { e2e_wm_close "$1"; }

for how in next close_box alt_f4; do
    e2e_start "$work/out" "$kemrun"
    window=$(e2e_wait_window '^Квиндра - Копьютеры$')
    # Form5 is created while the dialog is open, but must not be shown before it closes.
    for _ in 1 2 3; do
        [ -z "$(xdotool search --all --onlyvisible --pid "$e2e_pid" --name '^Form5$' 2>/dev/null)" ] ||
            e2e_fail "$how: Form5 is on screen while the entry window is open"
        sleep 0.2
    done
    "$how" "$window"
    # Kemrun ends only through its main window's first activation.
    e2e_wait_exit "$e2e_pid" 5
    [ "$e2e_status" -eq 0 ] || e2e_fail "$how: Kemrun exited with $e2e_status: $(cat "$work/out.err")"
    [ ! -s "$work/out" ] || e2e_fail "$how: Kemrun wrote to stdout: $(head -c 200 "$work/out")"
    echo "kemrun: $how: entry window first, then status 0"
done

# What Qt says while Kemrun's application object starts is held back only until it exists, then
# passed on: here that it does not know the rounding policy asked for.
e2e_start "$work/out" env QT_SCALE_FACTOR_ROUNDING_POLICY=kemdial-none "$kemrun"
next "$(e2e_wait_window '^Квиндра - Копьютеры$')"
e2e_wait_exit "$e2e_pid" 5
[ "$e2e_status" -eq 0 ] || e2e_fail "a start-up note: Kemrun exited with $e2e_status: $(cat "$work/out.err")"
grep -q '^Unknown scale factor rounding policy: kemdial-none' "$work/out.err" ||
    e2e_fail "Qt's start-up note was not passed on: $(cat "$work/out.err")"
echo "kemrun: status 0, Qt's start-up note passed on: $(grep '^Unknown' "$work/out.err")"

# Without XDG_RUNTIME_DIR (as for root), Qt notes the folder it falls back on; Kemrun says
# nothing at all.
e2e_start "$work/out" env -u XDG_RUNTIME_DIR "$kemrun"
next "$(e2e_wait_window '^Квиндра - Копьютеры$')"
e2e_wait_exit "$e2e_pid" 5
[ "$e2e_status" -eq 0 ] || e2e_fail "without XDG_RUNTIME_DIR: Kemrun exited with $e2e_status: $(cat "$work/out.err")"
[ ! -s "$work/out" ] && [ ! -s "$work/out.err" ] ||
    e2e_fail "without XDG_RUNTIME_DIR: Kemrun wrote: $(cat "$work/out" "$work/out.err")"
echo "kemrun: without XDG_RUNTIME_DIR: status 0, nothing written"
