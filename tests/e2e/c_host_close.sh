#!/usr/bin/env bash
# The plain C host against the real library on a real X server: a first call closed by the
# window manager, once with the title bar's close button and once with Alt+F4, prints nothing
# and exits 0.
set -euo pipefail
source "$(dirname "$0")/../common/xdo.sh"
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic title
host="$KEMDIAL_BUILD/tests/c_host"
work=$(mktemp -d)
trap 'e2e_stop_all; rm -rf "$work"' EXIT

for how in close_box wm_close; do
    e2e_start "$work/out" "$host"
    window=$(e2e_wait_window '^Квиндра')
    e2e_activate "$window"
    [ "$how" = close_box ] && e2e_screenshot c_host_chooser >/dev/null
    "e2e_$how" "$window"
    e2e_wait_exit "$e2e_pid" 10
    [ "$e2e_status" -eq 0 ] || e2e_fail "the host exited with $e2e_status ($how)"
    [ ! -s "$work/out" ] || e2e_fail "a first call closed at once printed: $(od -c "$work/out" | head -n3) ($how)"
    echo "c_host_close: $how: empty description, exit 0"
done
