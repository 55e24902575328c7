#!/usr/bin/env bash
# Makes the build's wine prefix, $KEMDIAL_WINEPREFIX, if it is not there yet: a new one (about
# 8 s), with wine's own fonts copied into its Fonts folder, so that the form's MS Sans Serif and
# the marlett font of the caption's buttons exist; and at 96 pixels per inch, where the form was
# laid out. Then stops its wineserver. Needs no display.
set -euo pipefail
export WINEPREFIX=$KEMDIAL_WINEPREFIX WINEDEBUG=-all LANG=ru_RU.UTF-8
unset LC_ALL DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    echo "prefix: made $WINEPREFIX ($WINEARCH)"
fi
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
echo "prefix: $WINEPREFIX ready"
