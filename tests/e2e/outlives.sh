#!/usr/bin/env bash
# What a host without an application object of its own keeps of the library's calls, with
# tests/hosts/qt_host.cpp choosing the motherboard page in each call:
# - the heap: within 1 kB a call from call 50 to call 300 (malloc's own count; the sanitizer
#   build's allocator keeps none, and its leak checker covers that build);
# - on a session bus of the test's own: from the first call on, Qt's one connection to it and the
#   one thread that serves it, the same after every later call, with a screen reader's bridge
#   on or off; the bus ending between two calls leaves the host running and the next call working;
# - with no session bus named anywhere: no bus daemon started for this display, before or
#   after the host ends.
set -euo pipefail
source "$(dirname "$0")/../common/xdo.sh"
source "$(dirname "$0")/../common/host_steps.sh"
unset XDG_RUNTIME_DIR DBUS_SESSION_BUS_ADDRESS
host="$KEMDIAL_BUILD/tests/qt_host"
work=$(mktemp -d)
bus=
trap '[ -z "$bus" ] || kill "$bus" 2>/dev/null || true; exec 3>&-; e2e_stop_all; rm -rf "$work"' EXIT
mkfifo "$work/in"
exec 3<>"$work/in"
# The bus daemons that ran before this test: a display number is used again by later X servers,
# of this suite's tests or of another suite run beside it, and what an earlier server's programs
# left is no concern of this test's hosts.
pgrep -x 'dbus-daemon|dbus-launch' >"$work/before" || true

if [ -z "${ASAN_OPTIONS:-}" ]; then
    steps=()
    for call in $(seq 300); do
        steps+=(call)
        [ "$call" -eq 50 ] || [ "$call" -eq 300 ] && steps+=(heap)
    done
    start_host "$work/out" "$host" "${steps[@]}"
    e2e_wait_exit "$e2e_pid" 150
    [ "$e2e_status" -eq 0 ] || e2e_fail "300 calls: the host exited with $e2e_status: $(cat "$work/out.err")"
    [ "$(grep -cxF 'call: FDD\ (application: none)' "$work/out")" -eq 300 ] \
        || e2e_fail "300 calls: not every call chose its page: $(sort "$work/out" | uniq -c)"
    read -r after50 after300 < <(sed -n 's/^heap: //p' "$work/out" | paste -sd' ')
    grown=$(((after300 - after50) / 250))
    [ "$grown" -le 1024 ] || e2e_fail "the heap grew by $grown bytes a call from call 50 ($after50) to call 300 ($after300)"
    echo "outlives: heap $after50 bytes after call 50, $after300 after call 300: $grown bytes a call"
fi

# threads: the names of the host's threads; sockets: how many sockets it holds.
threads() { cat /proc/"$e2e_pid"/task/*/comm | sort | paste -sd' '; }
sockets() { find /proc/"$e2e_pid"/fd -lname 'socket:*' | wc -l; }

# A bus of the test's own, its address read from the daemon.
dbus-daemon --session --fork --print-address=4 --print-pid=5 4>"$work/address" 5>"$work/pid"
bus=$(cat "$work/pid")
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/address")
export DBUS_SESSION_BUS_ADDRESS
for bridge in off on; do
    always=-uQT_LINUX_ACCESSIBILITY_ALWAYS_ON
    [ "$bridge" = off ] || always=QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    start_host "$work/out" env "$always" "$host" call wait call wait call wait
    for call in 1 2 3; do
        wait_line 'call: FDD\ (application: none)' "$call"
        # The host waits for its next line now: what it holds is what outlives the call.
        [ "$(threads)" = "QDBusConnection qt_host" ] && [ "$(sockets)" -eq 1 ] \
            || e2e_fail "bridge $bridge, after call $call: threads $(threads), $(sockets) sockets"
        echo >&3
    done
    e2e_wait_exit "$e2e_pid"
    [ "$e2e_status" -eq 0 ] || e2e_fail "bridge $bridge: the host exited with $e2e_status: $(cat "$work/out.err")"
    echo "outlives: bridge $bridge, on a session bus: after each of 3 calls Qt's bus thread and 1 socket"
done

# The bus ends between two calls.
start_host "$work/out" "$host" call wait call
wait_line 'call: FDD\ (application: none)'
kill "$bus"
while kill -0 "$bus" 2>/dev/null; do sleep 0.1; done
bus=
echo >&3
e2e_wait_exit "$e2e_pid"
[ "$e2e_status" -eq 0 ] && [ "$(grep -cxF 'call: FDD\ (application: none)' "$work/out")" -eq 2 ] \
    || e2e_fail "after the bus ended: status $e2e_status, wrote $(cat "$work/out") $(cat "$work/out.err")"
echo "outlives: the session bus ended between two calls; the host went on, the next call worked"

# No bus named: libdbus would start one for this display, which dbus-launch keeps as long as the
# X server runs.
unset DBUS_SESSION_BUS_ADDRESS
daemons() {  # the bus daemons and their launchers on this display since this test began
    local pid count=0
    for pid in $(pgrep -x 'dbus-daemon|dbus-launch' || true); do
        grep -qxF "$pid" "$work/before" && continue
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "DISPLAY=$DISPLAY" && count=$((count + 1))
    done
    echo "$count"
}
[ "$(daemons)" -eq 0 ] || e2e_fail "a bus daemon runs for $DISPLAY before the host (one of the calls above started it?)"
start_host "$work/out" "$host" call wait call
wait_line 'call: FDD\ (application: none)'
[ "$(daemons)" -eq 0 ] || e2e_fail "the first call started $(daemons) bus processes for $DISPLAY"
echo >&3
e2e_wait_exit "$e2e_pid"
[ "$e2e_status" -eq 0 ] || e2e_fail "no bus: the host exited with $e2e_status: $(cat "$work/out.err")"
[ "$(daemons)" -eq 0 ] || e2e_fail "$(daemons) bus processes for $DISPLAY outlived the host"
[ ! -s "$work/out.err" ] || e2e_fail "no bus: stderr: $(cat "$work/out.err")"
echo "outlives: no session bus: none started, before or after the host ended"
