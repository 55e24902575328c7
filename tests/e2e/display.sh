#!/usr/bin/env bash
# The display a host's calls depend on, on a real X server:
# - Wayland named first where no compositor runs: the window shows on X, the next platform;
# - the X server stopped (SIGSTOP) between two calls of a C host: the second call gives up
#   after 5 s with one line on stderr and the description as it stands; once the server runs
#   again, a third call shows its window as before;
# - the X server ended between two calls: the second call returns at once, with one line on
#   stderr and the description as it stands, and the host exits 0. This one comes last: it
#   ends this session's server.
set -euo pipefail
source "$(dirname "$0")/xdo.sh"
source "$(dirname "$0")/host_steps.sh"
# In the sanitizer build the leak checker would add its table of suppressions to stderr.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic titles
work=$(mktemp -d)

# The X server's pid: the process holding this display's listening socket.
x_server() {
    local inode fd
    inode=$(awk -v path="/tmp/.X11-unix/X${DISPLAY#:}" '$8 == path && $6 == "01" {print $7; exit}' /proc/net/unix)
    for fd in /proc/[0-9]*/fd/*; do
        if [ "$(readlink "$fd" 2>/dev/null)" = "socket:[$inode]" ]; then
            fd=${fd#/proc/}
            echo "${fd%%/*}"
            return
        fi
    done
    e2e_fail "no process holds the socket of display $DISPLAY"
}
server=$(x_server)
[ "$(cat "/proc/$server/comm")" = Xvfb ] || e2e_fail "display $DISPLAY is served by $(cat "/proc/$server/comm"), not Xvfb"
trap 'kill -CONT "$server" 2>/dev/null || true; exec 3>&-; e2e_stop_all; rm -rf "$work"' EXIT
mkfifo "$work/in"
exec 3<>"$work/in"

first_call() {
    start_host "$work/out" "$KEMDIAL_BUILD/tests/thread_host" "$@"
    window=$(e2e_wait_window_of "$e2e_pid")
    e2e_activate "$window"
    e2e_click "$window" 96 80 # Image2
    e2e_wait_title "$window" 'Системная плата'
    e2e_click "$window" 496 268 # Button2, "Далее"
    wait_line 'main: FDD\'
}

# Wayland first, no compositor: Qt goes on to X, and so must the library's check.
e2e_start "$work/out" env QT_QPA_PLATFORM='wayland;xcb' WAYLAND_DISPLAY=kemdial-none \
    XDG_RUNTIME_DIR="$work" "$KEMDIAL_BUILD/tests/c_host"
window=$(e2e_wait_window_of "$e2e_pid")
e2e_activate "$window"
e2e_close_box "$window"
e2e_wait_exit "$e2e_pid"
[ "$e2e_status" -eq 0 ] && [ ! -s "$work/out" ] || e2e_fail "wayland;xcb: status $e2e_status, wrote $(cat "$work/out")"
if grep '^Kemdial:' "$work/out.err"; then e2e_fail "wayland;xcb: the library refused (above)"; fi
echo "display: wayland;xcb without a compositor: the window showed on X"

# The server stops answering between two calls, and comes back before a third.
first_call main wait main wait main
kill -STOP "$server"
echo >&3
wait_line 'main: FDD\' 2 10
refused "the X server the application is connected to no longer answers"
kill -CONT "$server"
echo >&3
window=$(e2e_wait_window_of "$e2e_pid")
e2e_activate "$window"
e2e_close_box "$window"
e2e_wait_exit "$e2e_pid"
[ "$e2e_status" -eq 0 ] && [ "$(grep -c 'main: FDD' "$work/out")" -eq 3 ] \
    || e2e_fail "after the server went on: status $e2e_status, wrote $(cat "$work/out")"
echo "display: server stopped between calls: $(cat "$work/out.err")"

# The server ends between two calls.
first_call main wait main
kill "$server"
for _ in $(seq 50); do
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$server" 2>/dev/null && e2e_fail "the X server did not end"
echo >&3
e2e_wait_exit "$e2e_pid" 5
[ "$e2e_status" -eq 0 ] || e2e_fail "the host exited with $e2e_status once the server had gone: $(cat "$work/out.err")"
[ "$(grep -c '^main: FDD\\$' "$work/out")" -eq 2 ] || e2e_fail "the second call gave: $(cat "$work/out")"
refused "the connection to the X server the application was using is lost"
echo "display: server ended between calls: $(cat "$work/out.err")"
