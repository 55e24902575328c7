#!/usr/bin/env bash
# Calls made as the host's process ends, after a first call that showed its window
# (tests/hosts/exit_host.cpp): from a static object's destructor and from an atexit handler
# registered before the first call. Each is refused at once with one line on stderr and the
# description as it stood, and the process ends with status 0.
set -euo pipefail
source "$(dirname "$0")/../common/xdo.sh"
source "$(dirname "$0")/../common/host_steps.sh"
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'e2e_stop_all; rm -rf "$work"' EXIT

for from in static atexit; do
    e2e_start "$work/out" "$KEMDIAL_BUILD/tests/exit_host" "$from" </dev/null
    window=$(e2e_wait_window_of "$e2e_pid")
    e2e_activate "$window"
    e2e_click "$window" 96 80 # Image2
    e2e_wait_title "$window" 'Системная плата'
    e2e_click "$window" 496 268 # Button2, "Далее"
    e2e_wait_exit "$e2e_pid"
    [ "$e2e_status" -eq 0 ] || e2e_fail "$from: the host exited with $e2e_status: $(cat "$work/out.err")"
    expect_lines "$from" 'main: FDD\' "$from: FDD\\"
    refused "called while the process is ending"
    echo "at_exit: $from: $(tr '\n' ' ' <"$work/out")/ $(cat "$work/out.err")"
done
