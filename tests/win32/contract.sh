#!/usr/bin/env bash
# The host contract of the Windows build under wine:
# - a call from any thread shows its window while no other is open: the main thread's, a thread
#   that ended after its call, a new one (tests/hosts/thread_host.c);
# - a call while another is open (from a second thread) shows nothing and returns at once,
#   saying why in one line on stderr and to a debugger (OutputDebugString, which wine's
#   debugstr channel prints); the open window goes on working, and the text the refused call
#   got stays as it was while that window rewrites the description, and after;
# - the site: KEMDIAL_SITE_URL over Kemdial.ini beside the DLL, the file over the build's
#   site, https as well as http, and a refused value told on stderr with the build's site
#   opened instead.
set -euo pipefail
here=$(dirname "$0")
source "$here/../common/xdo.sh"
source "$here/wine.sh"
source "$here/operate.sh"
source "$here/../common/host_steps.sh" # wait_line, ended, refused_text_kept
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

wine_start "$work/out" thread_host main thread thread main
window=$(wine_dialog)
e2e_until_title "$window" 'Системная плата' -- wine_click "$window" 96 80
next "$window"
wait_line 'main: FDD\'
for step in "thread 1" "thread 2" "main 2"; do # the step and how many lines it has written then
    window=$(wine_dialog)
    wine_close_box "$window"
    wait_line "${step% *}: FDD\\" "${step#* }"
done
ended
! grep -q '^Kemdial: ' "$work/out.err" || e2e_fail "a call was refused: $(cat "$work/out.err")"
echo "contract.sh: main, thread, thread, main: $(tr -d '\r' <"$work/out" | tr '\n' ' ')"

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

# maker WINDOW NAME: the motherboard page with NAME typed as its maker, then "Далее".
maker() {
    wine_click "$1" 96 80
    e2e_wait_title "$1" 'Системная плата'
    wine_click "$1" 300 18 # cmbNameOfFirma
    e2e_type "$2"
    next "$1"
}
wine_start "$work/out" thread_host main keep main
refused_text_kept refused_twice wine_dialog
echo "contract.sh: the refused call's text kept: $(tr -d '\r' <"$work/out" | tr '\n' ' ')"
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

# site_opens WHAT URL [grown|edges]: the motherboard page's link, clicked, opens URL; with
# "grown", its caption reaches well beyond both sides of its designed place (232 to 321); with
# "edges", it spans the window's client area (544 wide) to a few pixels from either edge.
site_opens() {
    rm -f "$work/opened"
    wine_start "$work/out" c_host
    window=$(wine_dialog)
    e2e_until_title "$window" 'Системная плата' -- wine_click "$window" 96 80
    e2e_screenshot "win_site_${1// /_}" >/dev/null
    if [ "${3:-}" = grown ]; then
        wine_colour_in "$window" 180 331 40 13 '#0000FF' && wine_colour_in "$window" 330 331 40 13 '#0000FF' \
            || e2e_fail "$1: the link's caption does not reach beyond its designed place"
    elif [ "${3:-}" = edges ]; then
        wine_colour_in "$window" 0 331 12 13 '#0000FF' && wine_colour_in "$window" 532 331 12 13 '#0000FF' \
            || e2e_fail "$1: the link's caption does not span the window"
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
# The longest host name, with a port: the caption, cut in the middle, spans the window and no
# more; the link opens the whole site.
longest=$(printf '%063d.%063d.%063d.%061d' 1 2 3 4 | tr 0 x)
KEMDIAL_SITE_URL=http://$longest:8080/ site_opens "the longest host name" "http://$longest:8080/" edges
# Longer ones are refused with the line, as is any value a browser would open as another host.
refused_site() {  # WHAT SAYS: the last site_opens refused its value, the line saying SAYS
    tr -d '\r' <"$work/out.err" | grep -q "^Kemdial: the site \".*\" (from .*) $2.*; the links open http://example.com/ instead.\$" \
        || e2e_fail "$1: the refusal is not told: $(cat "$work/out.err")"
    echo "contract.sh: $1: refused, $2"
}
KEMDIAL_SITE_URL=http://${longest}x/ site_opens "a 254-character host name" "http://example.com/"
refused_site "a 254-character host name" "has a host name longer than the 253 characters DNS allows"
KEMDIAL_SITE_URL=http://$(printf '%01000d' 0).example/ site_opens "a 1,000-character host name" "http://example.com/"
refused_site "a 1,000-character host name" "has a host name longer than the 253 characters DNS allows"
KEMDIAL_SITE_URL=http://ini.example/$(printf '%03000d' 0) site_opens "a 3,000-character URL" "http://example.com/"
refused_site "a 3,000-character URL" "is longer than the 2083 characters a URL may have"
printf '[Kemdial]\r\nSite=http://a.example,b.example/\r\n' >"$work/app/Kemdial.ini"
site_opens "a list of host names in Kemdial.ini" "http://example.com/"
refused_site "a list of host names in Kemdial.ini" "is a list of values, not one URL"
printf '[Kemdial]\r\nSite=http://%%65vil.example/\r\n' >"$work/app/Kemdial.ini"
site_opens "a percent escape in Kemdial.ini" "http://example.com/"
refused_site "a percent escape in Kemdial.ini" "spells its host name with percent escapes"
printf '[Kemdial]\r\nSite=http://ini.example/path\r\n' >"$work/app/Kemdial.ini"
site_opens "a refused file setting" "http://example.com/"
grep -q '^Kemdial: the site "http://ini.example/path" (from .*Kemdial.ini) is not an http or https root URL' "$work/out.err" \
    || e2e_fail "the refused setting is not told: $(cat "$work/out.err")"
