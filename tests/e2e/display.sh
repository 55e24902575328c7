#!/usr/bin/env bash
# The display a host's calls depend on, on a real X server:
# - Wayland first where no compositor runs, named in QT_QPA_PLATFORM or Qt's default in a
#   Wayland session (XDG_SESSION_TYPE or WAYLAND_DISPLAY): the window shows on X, the next
#   platform; and X after a platform Qt would end the process on (eglfs);
# - an X server that accepts a connection and never answers: each call gives up after 5 s with
#   the right reason and leaves no thread and no socket behind, and a later call, with DISPLAY
#   set to a working server, shows its window;
# - a bare X server that ends once its last client leaves (-terminate): the library's check is
#   still connected when Qt connects, so the server goes on and the window shows;
# - the X server stopped (SIGSTOP) between two calls of a C host: the second call gives up
#   after 5 s with one line on stderr and the description as it stands; once the server runs
#   again, a third call shows its window as before;
# - the X server ended between two calls of a host that runs a GLib main loop in between (as a
#   GTK host does): the host goes on running, its second call returns at once, with one line on
#   stderr and the description as it stands, and the host exits 0.
set -euo pipefail
source "$(dirname "$0")/../common/xdo.sh"
source "$(dirname "$0")/../common/host_steps.sh"
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic titles
work=$(mktemp -d)

server=$(e2e_x_server)
private=
trap 'kill -CONT "$server" 2>/dev/null || true; [ -z "$private" ] || kill "$private" 2>/dev/null || true
      exec 3>&-; e2e_stop_all; rm -rf "$work"' EXIT
mkfifo "$work/in"
exec 3<>"$work/in"

# first_call LINE PROGRAM [ARG...]: starts a host whose first call chooses the motherboard page
# and presses "Далее", after which it writes LINE.
first_call() {
    local line=$1
    shift
    start_host "$work/out" "$@"
    window=$(e2e_wait_window_of "$e2e_pid") || e2e_fail "${1##*/} wrote on stderr: $(cat "$work/out.err")"
    e2e_activate "$window"
    e2e_click "$window" 96 80 # Image2
    e2e_wait_title "$window" 'Системная плата'
    e2e_click "$window" 496 268 # Button2, "Далее"
    wait_line "$line"
}

# Wayland first, no compositor: Qt goes on to X, and so must the library's check. Each row is
# the environment of one run, beside this session's DISPLAY; no compositor listens anywhere in
# $work, the runtime folder.
while read -r name settings; do
    # shellcheck disable=SC2086
    e2e_start "$work/out" env -u XDG_SESSION_TYPE -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" $settings \
        "$KEMDIAL_BUILD/tests/c_host" </dev/null
    window=$(e2e_wait_window_of "$e2e_pid")
    e2e_activate "$window"
    e2e_close_box "$window"
    e2e_wait_exit "$e2e_pid"
    [ "$e2e_status" -eq 0 ] && [ ! -s "$work/out" ] || e2e_fail "$name: status $e2e_status, wrote $(cat "$work/out")"
    if grep '^Kemdial:' "$work/out.err"; then e2e_fail "$name: the library refused (above)"; fi
    echo "display: $name: the window showed on X"
done <<'ROWS'
wayland;xcb      QT_QPA_PLATFORM=wayland;xcb WAYLAND_DISPLAY=kemdial-none
Wayland-session  XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=kemdial-none
WAYLAND_DISPLAY  WAYLAND_DISPLAY=kemdial-none
wayland-0        XDG_SESSION_TYPE=wayland
eglfs;xcb        QT_QPA_PLATFORM=eglfs;xcb
ROWS

# The server stops answering between two calls, and comes back before a third.
first_call 'main: FDD\' "$KEMDIAL_BUILD/tests/thread_host" main wait main wait main
kill -STOP "$server"
echo >&3
wait_line 'main: FDD\' 2 10
refused "the X server on DISPLAY \"$DISPLAY\" does not answer"
# Kemrun, which makes its own application object, gives up as the library does.
status=0
timeout 30 "$KEMDIAL_BUILD/host/Kemrun" >"$work/kemrun.out" 2>"$work/kemrun.err" || status=$?
[ "$status" -eq 1 ] && [ ! -s "$work/kemrun.out" ] && [ "$(grep -c . "$work/kemrun.err")" -eq 1 ] \
    && grep -qx "Kemrun: no window can be shown (xcb: the X server on DISPLAY \"$DISPLAY\" does not answer)" "$work/kemrun.err" \
    || e2e_fail "Kemrun on the stopped server: status $status, said $(cat "$work/kemrun.err")"
kill -CONT "$server"
echo >&3
window=$(e2e_wait_window_of "$e2e_pid")
e2e_activate "$window"
e2e_close_box "$window"
e2e_wait_exit "$e2e_pid"
[ "$e2e_status" -eq 0 ] && [ "$(grep -c 'main: FDD' "$work/out")" -eq 3 ] \
    || e2e_fail "after the server went on: status $e2e_status, wrote $(cat "$work/out")"
echo "display: server stopped between calls: $(cat "$work/out.err")"

# A display that accepts and never answers, at the first TCP display number whose port is free.
python3 "$(dirname "$0")/../common/silent_x_server.py" 100 >"$work/silent" 3>&- &
silent_server=$!
e2e_pids+=("$silent_server")
for _ in $(seq 100); do [ -s "$work/silent" ] && break; sleep 0.05; done
silent="127.0.0.1:$(cat "$work/silent")"
start_host "$work/out" "$KEMDIAL_BUILD/tests/thread_host" "DISPLAY=$silent" main main wait "DISPLAY=$DISPLAY" main
wait_line 'main: ' 2 15
threads=$(ls "/proc/$e2e_pid/task" | wc -l)
sockets=$(find "/proc/$e2e_pid/fd" -lname 'socket:*' | wc -l)
[ "$threads" -eq 1 ] && [ "$sockets" -eq 0 ] \
    || e2e_fail "two calls on a silent display left $threads threads and $sockets sockets behind"
[ "$(grep -c "^Kemdial: .*the X server on DISPLAY \"$silent\" does not answer" "$work/out.err")" -eq 2 ] \
    || e2e_fail "the silent display's calls said: $(cat "$work/out.err")"
echo >&3
window=$(e2e_wait_window_of "$e2e_pid")
e2e_activate "$window"
e2e_close_box "$window"
e2e_wait_exit "$e2e_pid"
[ "$e2e_status" -eq 0 ] && [ "$(grep -c . "$work/out.err")" -eq 2 ] \
    || e2e_fail "after the silent display: status $e2e_status, said $(cat "$work/out.err")"
echo "display: a silent display twice, then a working one: nothing left behind, then the window"

# A free display number far above those other sessions' servers take (each the lowest one free).
free_display() {
    number=900
    while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
}

# A bare server that ends when its last client leaves. Nothing else connects to it until Qt's
# own thread for the connection runs in the host: had the library let its check's connection go
# before Qt connected, the server would be gone.
free_display
Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -terminate >/dev/null 2>&1 3>&- &
private=$!
until [ -e "/tmp/.X11-unix/X$number" ]; do
    e2e_running "$private" || e2e_fail "the terminating X server did not start"
    sleep 0.05
done
DISPLAY=":$number" e2e_start "$work/out" "$KEMDIAL_BUILD/tests/c_host" </dev/null
until grep -qx QXcbEventQueue /proc/"$e2e_pid"/task/*/comm 2>/dev/null; do
    e2e_running "$private" || e2e_fail "the X server ended before Qt connected: $(cat "$work/out.err")"
    e2e_running "$e2e_pid" || e2e_fail "the host ended before Qt connected: $(cat "$work/out.err")"
    sleep 0.01
done
window=$(DISPLAY=":$number" e2e_wait_window_of "$e2e_pid")
DISPLAY=":$number" e2e_click "$window" 96 80 # Image2
DISPLAY=":$number" e2e_wait_title "$window" 'Системная плата'
DISPLAY=":$number" e2e_click "$window" 496 268 # Button2, "Далее"
e2e_wait_exit "$e2e_pid" 30
[ "$e2e_status" -eq 0 ] && [ ! -s "$work/out.err" ] \
    || e2e_fail "on the terminating server: status $e2e_status, said $(cat "$work/out.err")"
kill "$private" 2>/dev/null || true # it ends by itself once the host has gone
wait "$private" 2>/dev/null || true
private=
echo "display: a server that ends with its last client: the window showed"

# The server ends between two calls. Each call connects anew, so this is a server of the test's
# own, on a display number far above those other sessions' servers take (each the lowest one
# free): once it has ended, no other server may come up in its place before the next call.
free_display
# Without -noreset it would start afresh each time its last client goes, and refuse whoever
# connects meanwhile: the library's own check is such a client, just before Qt connects.
Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
private=$!
export DISPLAY=":$number"
# Answering, not only listening: a host started sooner would meet a server still starting.
for tenths in $(seq 100 -1 0); do
    xdpyinfo >/dev/null 2>&1 && break
    [ "$tenths" -gt 0 ] || e2e_fail "the X server on $DISPLAY did not answer within 10 s"
    sleep 0.1
done
first_call 'call: FDD\' "$KEMDIAL_BUILD/tests/glib_host"
e2e_end_x_server "$private"
sleep 1 # the host's loop runs
e2e_running "$e2e_pid" || e2e_fail "the host ended with the server: $(cat "$work/out.err")"
echo >&3
wait_line 'call: FDD\' 2 30
exec 3>&- # the end of the host's input
e2e_wait_exit "$e2e_pid" 30
[ "$e2e_status" -eq 0 ] || e2e_fail "the host exited with $e2e_status once the server had gone: $(cat "$work/out.err")"
refused "no X server accepts a connection on DISPLAY \"$DISPLAY\""
echo "display: server ended between calls: $(cat "$work/out.err")"
