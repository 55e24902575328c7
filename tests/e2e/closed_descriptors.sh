#!/usr/bin/env bash
# Hosts started with one of their standard descriptors closed, as daemons are, on a real X
# server (tests/hosts/thread_host.c). Where a descriptor is closed, the display connection would
# otherwise take its number and receive what is written to it, or be read by what reads it:
# - stdin closed: the host reads a line between its two calls;
# - stdout closed: the host writes the first call's description before the second call;
# - stderr closed: a call from another thread writes the library's refusal between them.
# Each time both windows show and work, the second closed at once, and the host exits 0.
set -euo pipefail
source "$(dirname "$0")/../common/xdo.sh"
export LC_ALL=C.UTF-8
host="$KEMDIAL_BUILD/tests/thread_host"
work=$(mktemp -d)
trap 'e2e_stop_all; rm -rf "$work"' EXIT

# start_closed FD STEP...: starts the host with descriptor FD closed; the other two go to
# $work/out and $work/out.err.
start_closed() {
    local fd=$1
    shift
    : >"$work/out"
    : >"$work/out.err"
    case $fd in
    0) "$host" "$@" <&- >"$work/out" 2>"$work/out.err" & ;;
    1) "$host" "$@" >&- 2>"$work/out.err" & ;;
    2) "$host" "$@" 2>&- >"$work/out" & ;;
    esac
    e2e_pid=$!
    e2e_pids+=("$e2e_pid")
}

for fd in 0 1 2; do
    case $fd in
    0) start_closed 0 main wait main ;;
    1) start_closed 1 main main ;;
    2) start_closed 2 main thread main ;;
    esac
    window=$(e2e_wait_window_of "$e2e_pid" 10)
    [ "$(readlink "/proc/$e2e_pid/fd/$fd")" = /dev/null ] \
        || e2e_fail "descriptor $fd: the host holds $(readlink "/proc/$e2e_pid/fd/$fd") there"
    e2e_activate "$window"
    e2e_until_title "$window" 'Системная плата' -- e2e_click "$window" 96 80 # Image2
    e2e_click "$window" 496 268 # Button2, "Далее"
    window=$(e2e_wait_window_of "$e2e_pid" 10)
    e2e_activate "$window"
    e2e_close_box "$window"
    e2e_wait_exit "$e2e_pid" 10
    [ "$e2e_status" -eq 0 ] || e2e_fail "descriptor $fd closed: the host exited with $e2e_status: $(cat "$work/out.err")"
    if [ "$fd" != 1 ]; then
        [ "$(grep -c '^main: FDD\\$' "$work/out")" -eq 2 ] \
            || e2e_fail "descriptor $fd closed: the host wrote $(cat "$work/out")"
    fi
    [ "$fd" = 2 ] || [ ! -s "$work/out.err" ] \
        || e2e_fail "descriptor $fd closed: stderr says $(cat "$work/out.err")"
    echo "closed_descriptors: descriptor $fd closed: both windows worked, exit 0"
done
