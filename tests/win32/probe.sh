#!/usr/bin/env bash
# The entry window looked at from inside its process (probe.exe) under wine, at the prefix's
# 96 pixels per inch, or at the pixels per inch given as the first argument: then the prefix is
# set to it for this test alone, and back to 96 at the end. The probe's pictures of the window
# go to the screenshots (probe-<dpi>-chooser, -motherboard, -processor).
set -euo pipefail
here=$(dirname "$0")
source "$here/../common/xdo.sh"
source "$here/wine.sh"
dpi=${1:-96}
set_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    # Every program reads it when the prefix's wineserver starts.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}
work=$(mktemp -d)
trap '[ "$dpi" = 96 ] || set_dpi 96; wine_stop; rm -rf "$work"' EXIT
[ "$dpi" = 96 ] || set_dpi "$dpi"
wine_away
cd "$work"
wine_start "$work/out" probe
# Moved by a pixel and back where X has it, once it is on screen, which puts wine right where it
# lost the window's place; the probe waits for the file, then checks the place.
wine_resync "$(e2e_wait_window '^Квиндра - Копьютеры$' 30)"
touch "$work/moved"
e2e_wait_exit "$e2e_pid" 120
cat "$work/out.err" >&2
tr -d '\r' <"$work/out" | tee "$KEMDIAL_BUILD/probe-$dpi.txt" | grep -v '^ok' || true
# The window on the chooser and on each page, as the probe saved it.
mkdir -p "$e2e_shots"
for shot in "$work"/probe-*.bmp; do
    [ -e "$shot" ] || break
    convert "$shot" "$e2e_shots/$(basename "$shot" .bmp).png"
    echo "probe.sh: $e2e_shots/$(basename "$shot" .bmp).png"
done
failed=$(grep -c '^FAIL' "$KEMDIAL_BUILD/probe-$dpi.txt" || true)
checks=$(grep -c '^ok' "$KEMDIAL_BUILD/probe-$dpi.txt" || true)
grep -q "^probe: $dpi pixels per inch$" "$KEMDIAL_BUILD/probe-$dpi.txt" || e2e_fail "the probe did not run at $dpi pixels per inch"
grep -q '^probe: 0 failed$' "$KEMDIAL_BUILD/probe-$dpi.txt" || e2e_fail "$failed checks failed (all in $KEMDIAL_BUILD/probe-$dpi.txt)"
echo "probe.sh: $checks checks at $dpi pixels per inch passed (all in $KEMDIAL_BUILD/probe-$dpi.txt)"
