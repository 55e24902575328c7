#!/usr/bin/env bash
# Calls on a bare X server that starts afresh whenever its last client leaves (Xvfb without
# -noreset, no window manager): how many of CALLS calls end the host instead of showing the
# window. Each window is closed with "Далее" by xdotool; a host that ended is started again.
# Usage: bench/resetting_server.sh [BUILD=build] [CALLS=500]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
calls=${2:-500}
number=950
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
work=$(mktemp -d)
trap 'kill "$host" "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=":$number" LC_ALL=C.UTF-8
until xdpyinfo >/dev/null 2>&1; do sleep 0.1; done
host=
done_calls=0 ended=0
while [ "$done_calls" -lt "$calls" ]; do
    steps=$((calls - done_calls < 50 ? calls - done_calls : 50))
    : >"$work/out"
    "$build/tests/thread_host" $(yes main | head -n "$steps") </dev/null >"$work/out" 2>"$work/err" &
    host=$!
    while kill -0 "$host" 2>/dev/null; do
        lines=$(wc -l <"$work/out")
        window=$(xdotool search --onlyvisible --pid "$host" 2>/dev/null | head -n1) || true
        if [ -n "$window" ]; then
            xdotool mousemove --window "$window" 96 80 click 1 2>/dev/null || true
            sleep 0.05
            xdotool mousemove --window "$window" 496 268 click 1 2>/dev/null || true
            for _ in $(seq 40); do [ "$(wc -l <"$work/out")" -gt "$lines" ] && break; sleep 0.025; done
        else
            sleep 0.02
        fi
    done
    status=0
    wait "$host" || status=$?
    shown=$(wc -l <"$work/out")
    done_calls=$((done_calls + shown))
    if [ "$status" -ne 0 ]; then
        ended=$((ended + 1))
        done_calls=$((done_calls + 1))
        echo "host ended with status $status: $(head -n1 "$work/err")" >&2
    fi
done
echo "resetting server: $done_calls calls, $ended ended the host"
