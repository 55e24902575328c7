#!/usr/bin/env bash
# Accessibility asked for, but the accessibility bus's service gives no address (it answers every
# call with an error), so Qt's bridge never joins a bus: the window, which waits for the bridge
# before it shows, still shows, and the call returns as it is closed.
set -euo pipefail
me=${0##*/}
if [ "${1:-}" != --inside ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    export KEMDIAL_BUS_WORK=$work
    dbus-run-session -- bash "$0" --inside 2> >(grep -v -e 'dbus-daemon\[' >&2)
    exit
fi

source "$(dirname "$0")/../common/xdo.sh"
work=$KEMDIAL_BUS_WORK
trap e2e_stop_all EXIT
# A service under the accessibility bus's name that has no objects: each call is refused.
e2e_start "$work/service" /usr/bin/python3 -c '
import sys
from gi.repository import Gio, GLib
loop = GLib.MainLoop()
Gio.bus_own_name(Gio.BusType.SESSION, "org.a11y.Bus", Gio.BusNameOwnerFlags.DO_NOT_QUEUE, None,
                 lambda *_: print("owned", flush=True), lambda *_: sys.exit("the name is taken"))
loop.run()'
for _ in $(seq 100); do
    grep -q owned "$work/service" && break
    e2e_running "$e2e_pid" || e2e_fail "the service ended: $(cat "$work/service.err")"
    sleep 0.1
done
grep -q owned "$work/service" || e2e_fail "the service did not own its name within 10 s"

e2e_start "$work/out" env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$KEMDIAL_BUILD/tests/c_host"
host=$e2e_pid
window=$(e2e_wait_window_of "$host" 30)
e2e_wm_close "$window"
e2e_wait_exit "$host"
[ "$e2e_status" -eq 0 ] || e2e_fail "the host exited with $e2e_status: $(cat "$work/out.err")"
echo "$me: the window showed without the accessibility bus"
