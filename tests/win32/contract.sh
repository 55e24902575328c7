#!/usr/bin/env bash
# The host contract of the Windows build under wine:
# - a call from another thread than the first call's, and a call while another is open (from a
#   second thread of tests/hosts/thread_host.c), show nothing and return the description as it
#   stands at once, saying why in one line on stderr and to a debugger (OutputDebugString,
#   which wine's debugstr channel prints); the open window goes on working;
# - the site: KEMDIAL_SITE_URL over Kemdial.ini beside the DLL, the file over the build's
#   site, https as well as http, and a refused value told on stderr with the build's site
#   opened instead.
set -euo pipefail
here=$(dirname "$0")
source "$here/../common/xdo.sh"
source "$here/wine.sh"
source "$here/operate.sh"
source "$here/../common/host_steps.sh" # wait_line
work=$(mktemp -d)
trap 'exec 3>&-; wine_stop; rm -rf "$work"' EXIT
mkfifo "$work/in"
exec 3<>"$work/in" # held open, so that the host's reading waits for a line instead of the end
wine_stdin=$work/in
export WINEDEBUG=-all,warn+debugstr

# refused_twice SAYS: stderr holds one line from the library saying SAYS, and wine's debugstr
# channel the same line, given to OutputDebugString; nothing else of the library's.
refused_twice() {
    local lines
    lines=$(grep -c '^Kemdial: ' "$work/out.err" || true)
    [ "$lines" -eq 1 ] || e2e_fail "$lines lines of the library's on stderr, not one: $(cat "$work/out.err")"
    grep -q "^Kemdial: .*$1.*; the description is returned unchanged\.$" "$work/out.err" \
        || e2e_fail "stderr does not say \"$1\": $(cat "$work/out.err")"
    grep -q "OutputDebugStringA \"Kemdial: .*$1" "$work/out.err" \
        || e2e_fail "no debugger line says \"$1\": $(cat "$work/out.err")"
}

ended() {
    e2e_wait_exit "$e2e_pid" 10
    [ "$e2e_status" -eq 0 ] || e2e_fail "the host exited with $e2e_status: $(cat "$work/out.err")"
}

wine_start "$work/out" thread_host main thread main
window=$(wine_dialog)
e2e_until_title "$window" 'Системная плата' -- wine_click "$window" 96 80
next "$window"
wait_line 'main: FDD\'
wait_line 'thread: FDD\' 1 5
window=$(wine_dialog)
wine_close_box "$window"
wait_line 'main: FDD\' 2
ended
refused_twice "called on another thread than the first call's"
echo "contract.sh: main, thread, main: $(tr -d '\r' <"$work/out" | tr '\n' ' ')"

wine_start "$work/out" thread_host background main
window=$(wine_dialog)
echo >&3
wait_line 'background: ' 1 5
e2e_viewable "$window" || e2e_fail "the open window went away"
e2e_until_title "$window" 'Системная плата' -- wine_click "$window" 96 80
next "$window"
wait_line 'main: FDD\'
ended
refused_twice "another call of ShowMyDialog is still open"
echo "contract.sh: a call while another is open: $(tr -d '\r' <"$work/out" | tr '\n' ' ')"
export WINEDEBUG=-all
wine_stdin=

# The site, from a copy of the DLL and the host in a folder of their own, where Kemdial.ini
# goes. The links show the site's host name and open the site through the shell.
mkdir "$work/bin" "$work/app"
cat >"$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
SCRIPT
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
cp "$wine_bin/Kemdial.dll" "$wine_bin/c_host.exe" "$work/app/"
wine_bin=$work/app

# site_opens WHAT URL [grown]: the motherboard page's link, clicked, opens URL; with "grown",
# its caption reaches well beyond both sides of its designed place (232 to 321).
site_opens() {
    rm -f "$work/opened"
    wine_start "$work/out" c_host
    window=$(wine_dialog)
    e2e_until_title "$window" 'Системная плата' -- wine_click "$window" 96 80
    e2e_screenshot "win_site_${1// /_}" >/dev/null
    if [ "${3:-}" = grown ]; then
        wine_colour_in "$window" 180 331 40 13 '#0000FF' && wine_colour_in "$window" 330 331 40 13 '#0000FF' \
            || e2e_fail "$1: the link's caption does not reach beyond its designed place"
    fi
    wine_click "$window" 276 337
    for _ in $(seq 50); do [ -s "$work/opened" ] && break; sleep 0.1; done
    [ "$(cat "$work/opened" 2>/dev/null)" = "$2" ] || e2e_fail "$1: the link opened '$(cat "$work/opened" 2>/dev/null)', not $2"
    wine_close_box "$window"
    ended
    echo "contract.sh: $1: the link opens $2"
}

printf '[Kemdial]\r\nSite=http://ini.example/\r\n' >"$work/app/Kemdial.ini"
site_opens "Kemdial.ini" "http://ini.example/"
# (Wine's shell writes a host name in lower case before it hands the URL on.)
KEMDIAL_SITE_URL=http://env.example:8080/ site_opens "KEMDIAL_SITE_URL over the file" "http://env.example:8080/"
KEMDIAL_SITE_URL=https://secure.example/ site_opens "an https site" "https://secure.example/"
# A caption wider than the designed 89 pixels: the link grows about its centre, 276.
KEMDIAL_SITE_URL=http://www.a-rather-long-maker-name.example/ site_opens "a long host name" \
    "http://www.a-rather-long-maker-name.example/" grown
KEMDIAL_SITE_URL=ftp://env.example/ site_opens "a refused KEMDIAL_SITE_URL" "http://example.com/"
grep -q '^Kemdial: the site "ftp://env.example/" (from KEMDIAL_SITE_URL) is not an http or https root URL' "$work/out.err" \
    || e2e_fail "the refused site is not told: $(cat "$work/out.err")"
printf '[Kemdial]\r\nSite=http://ini.example/path\r\n' >"$work/app/Kemdial.ini"
site_opens "a refused file setting" "http://example.com/"
grep -q '^Kemdial: the site "http://ini.example/path" (from .*Kemdial.ini) is not an http or https root URL' "$work/out.err" \
    || e2e_fail "the refused setting is not told: $(cat "$work/out.err")"
