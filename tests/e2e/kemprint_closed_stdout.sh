#!/usr/bin/env bash
# kemprint started with standard output closed, on a real X server: with nowhere to write the
# description, it says so on stderr and ends with a non-zero status, without showing the window
# and without writing anything into a socket, the X connection's or another.
set -euo pipefail
source "$(dirname "$0")/../common/xdo.sh"
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic title
kemprint="$KEMDIAL_BUILD/host/kemprint"
work=$(mktemp -d)
trap 'e2e_stop_all; rm -rf "$work"' EXIT

# strace's own output stays open; only kemprint, which the shell starts, has no stdout. The
# leak checker cannot work under ptrace, and would fail the run for that alone.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
e2e_start "$work/out" strace -f -qq -y -e trace=write,writev,sendmsg,sendto -o "$work/trace" \
    bash -c 'exec >&- && exec "$@"' kemprint "$kemprint"
for _ in $(seq 100); do
    kill -0 "$e2e_pid" 2>/dev/null || break
    if window=$(xdotool search --onlyvisible --name '^Квиндра' 2>/dev/null | head -n1) && [ -n "$window" ]; then
        e2e_activate "$window"
        e2e_close_box "$window" # so that kemprint ends
        e2e_fail "kemprint showed the window though it cannot write what is described there"
    fi
    sleep 0.1
done
e2e_wait_exit "$e2e_pid" 1
[ "$e2e_status" -ne 0 ] || e2e_fail "kemprint exited 0 with its standard output closed"
grep -q '^kemprint: ' "$work/out.err" || e2e_fail "kemprint said nothing on stderr: $(cat "$work/out.err")"
if grep -E '^[0-9]+ +(write|writev|sendmsg|sendto)\([0-9]+<(socket|UNIX)' "$work/trace"; then
    e2e_fail "kemprint wrote into a socket (above)"
fi
echo "kemprint_closed_stdout: status $e2e_status: $(cat "$work/out.err")"
