#!/usr/bin/env bash
# What a later call costs with an application object made for each call (a host without one of
# its own) beside one kept for the process (a host that has one): bench/later_call.cpp in fresh
# processes on a fresh virtual display with a session bus, alternating which goes first, ROUNDS
# rounds of CALLS calls each. Prints, for each, the median over the rounds (and their range) of
# the first call and of the later calls' median, ShowMyDialog to the window's first paint, and
# of the resident memory grown from call CALLS/10 to the last.
# Usage: bench/later_call.sh [ROUNDS] [CALLS]   (7 rounds of 50 calls unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup
scripts/build build >/dev/null
probe=build/bench/later_call
# shellcheck disable=SC2046
c++ -std=c++17 -O2 -fPIC -o "$probe" bench/later_call.cpp -Iinclude -Ibuild/include \
    $(pkg-config --cflags Qt6Widgets) -Lbuild/qt -lKemdial -Wl,-rpath,"$PWD/build/qt" \
    $(pkg-config --libs Qt6Widgets)
tests/common/xsession dbus-run-session -- bash -s "$probe" "${1:-7}" "${2:-50}" <<'ROUNDS'
set -euo pipefail
probe=$1 rounds=$2 calls=$3
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for round in $(seq "$rounds"); do
    order="library host"
    [ $((round % 2)) -eq 0 ] && order="host library"
    for mode in $order; do
        "$probe" "$mode" "$calls" 2>/dev/null | sed "s/^/$mode /" >>"$results"
    done
done
# median and range of one measure of one mode
summary() {
    sort -g | awk '{v[NR] = $1} END {printf "%s (%s to %s)", v[int((NR + 1) / 2)], v[1], v[NR]}'
}
printf '%-34s %-24s %-24s\n' "$rounds rounds of $calls calls" "library's, one per call" "host's, kept"
for measure in first later rss-growth; do
    unit=ms
    [ "$measure" = rss-growth ] && unit=kB
    printf '%-34s %-24s %-24s\n' "$measure ($unit)" \
        "$(awk -v m="$measure" '$1 == "library" && $2 == m {print $3}' "$results" | summary)" \
        "$(awk -v m="$measure" '$1 == "host" && $2 == m {print $3}' "$results" | summary)"
done
ROUNDS
