#!/usr/bin/env bash
# Runs kemprint on the current display and operates its window as a person would: chooses the
# motherboard page, fills some fields, takes a screenshot and presses "Далее". Prints the
# description kemprint wrote and the screenshot's path. Used by scripts/run with no display.
# Needs KEMDIAL_BUILD (the build folder); screenshots go to a folder of this run's under
# KEMDIAL_SCREENSHOTS, by default $KEMDIAL_BUILD/screenshots.
set -euo pipefail
here=$(dirname "$0")
export KEMDIAL_SCREENSHOTS=${KEMDIAL_SCREENSHOTS:-$KEMDIAL_BUILD/screenshots}
source "$here/../common/xdo.sh"
source "$here/operate.sh"
work=$(mktemp -d)
trap 'e2e_stop_all; rm -rf "$work"' EXIT

# kemprint writes in the caller's locale; the driving tools need a UTF-8 one for the titles.
e2e_start "$work/out" "$KEMDIAL_BUILD/host/kemprint"
export LC_ALL=C.UTF-8
window=$(e2e_wait_window_of "$e2e_pid")
e2e_wait_title "$window" "Квиндра - Копьютеры"
operate_motherboard "$window" run_motherboard
e2e_wait_exit "$e2e_pid" 5
[ "$e2e_status" -eq 0 ] || e2e_fail "kemprint exited with $e2e_status: $(cat "$work/out.err")"
echo "description: $(cat "$work/out")"
