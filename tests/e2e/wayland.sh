#!/usr/bin/env bash
# A Wayland compositor of the test's own (weston, headless, in a runtime folder of its own) beside
# this session's X server, and tests/hosts/qt_host.cpp, which operates its entry windows itself and
# makes no application object of its own, so that the library makes one for each call:
# - the compositor ends between two calls, with no call open, while the host waits for a line:
#   the host goes on running, and its next call, with Wayland the only platform, is refused at
#   once with one line on stderr and the description as it stands; the host exits 0;
# - the same in a Wayland session (Qt's default platforms, Wayland then X): the next call shows
#   its window on X.
set -euo pipefail
source "$(dirname "$0")/../common/xdo.sh"
source "$(dirname "$0")/../common/host_steps.sh"
# In the sanitizer build only a full stack of each allocation reaches the platform library that
# Mesa's leak comes from.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
host="$KEMDIAL_BUILD/tests/qt_host"
work=$(mktemp -d)
runtime=$work/runtime
mkdir -m 700 "$runtime"
compositor=
stop_compositor() {
    [ -n "$compositor" ] || return 0
    kill "$compositor" 2>/dev/null || true
    wait "$compositor" 2>/dev/null || true
    compositor=
}
trap 'stop_compositor; exec 3>&-; e2e_stop_all; rm -rf "$work"' EXIT
mkfifo "$work/in"
exec 3<>"$work/in" # held open, so that the host's reading waits for a line instead of the end

start_compositor() {
    XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=kemdial-wayland \
        --no-config --idle-time=0 >"$work/weston.log" 2>&1 &
    compositor=$!
    for _ in $(seq 100); do
        [ -S "$runtime/kemdial-wayland" ] && return
        sleep 0.05
    done
    e2e_fail "weston did not start: $(cat "$work/weston.log")"
}

# lose_compositor_between_calls SETTING...: runs the host with the Wayland environment and
# SETTING; its first call must show on Wayland. Then the compositor ends, the host is given a
# second to end with it, and the second call goes ahead.
lose_compositor_between_calls() {
    start_compositor
    start_host "$work/out" env -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$runtime" \
        WAYLAND_DISPLAY=kemdial-wayland "$@" "$host" call wait call
    wait_line 'shown on wayland'
    # The compositor ends only once the first call has returned: while a window is open, losing
    # it ends the host inside Qt, which nothing can prevent.
    for _ in $(seq 300); do
        grep -q '^call: ' "$work/out" && break
        sleep 0.1
    done
    grep -q '^call: ' "$work/out" ||
        e2e_fail "$*: the first call did not return within 30 s; the host wrote: $(cat "$work/out"); stderr: $(cat "$work/out.err")"
    stop_compositor
    sleep 1
    e2e_running "$e2e_pid" || e2e_fail "$*: the host ended with the compositor: $(cat "$work/out.err")"
    echo >&3
    e2e_wait_exit "$e2e_pid" 10
    [ "$e2e_status" -eq 0 ] || e2e_fail "$*: the host exited with $e2e_status: $(cat "$work/out.err")"
}

lose_compositor_between_calls QT_QPA_PLATFORM=wayland
expect_lines "Wayland only" 'shown on wayland' 'call: FDD\ (application: none)' 'call: FDD\ (application: none)'
refused "no display to show the window on (wayland: no Wayland compositor listens on \"$runtime/kemdial-wayland\")"
echo "wayland: compositor lost between calls, Wayland only: $(cat "$work/out.err")"

lose_compositor_between_calls XDG_SESSION_TYPE=wayland
expect_lines "Qt's default platforms" 'shown on wayland' 'call: FDD\ (application: none)' 'shown on xcb' 'call: FDD\ (application: none)'
if grep '^Kemdial:' "$work/out.err"; then e2e_fail "the library refused (above)"; fi
echo "wayland: compositor lost between calls in a Wayland session: the next window showed on X"
