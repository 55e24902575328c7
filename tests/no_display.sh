#!/usr/bin/env bash
# Hosts that call ShowMyDialog where no window can be shown: no display at all, a display no
# server answers on, a platform forced that cannot start, a host whose Qt application object
# holds no windows. Each call must come back (the process is not aborted) with the empty
# description of a first call, exit 0, and one line on standard error that says why.
# (kemprint's status for this case is in e2e/kemprint_status.sh.)
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "no_display: $*" >&2; exit 1; }

# A display number no X server of this machine uses.
dead=100
while [ -e "/tmp/.X11-unix/X$dead" ] || [ -e "/tmp/.X$dead-lock" ]; do dead=$((dead + 1)); done

# check NAME WHAT-STDERR-SAYS HOST [VAR=VALUE...]: runs HOST with no display variables but
# those given.
check() {
    local name=$1 says=$2 host=$3 expected=
    shift 3
    printf %s "$expected" >"$work/expected"
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u XDG_RUNTIME_DIR "$@" \
        timeout 30 "$host" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 0 ] || fail "$name: exit status $status; stderr: $(cat "$work/err")"
    cmp -s "$work/out" "$work/expected" || fail "$name: the host wrote $(od -c "$work/out" | head -n2)"
    local lines
    lines=$(grep -c . "$work/err" || true)
    [ "$lines" -eq 1 ] || fail "$name: $lines lines on stderr, not one: $(cat "$work/err")"
    grep -q "^Kemdial: .*$says" "$work/err" || fail "$name: stderr does not say \"$says\": $(cat "$work/err")"
    echo "no_display: $name ($(basename "$host")): $(cat "$work/err")"
}

c_host="$KEMDIAL_BUILD/tests/c_host"
check "no display variables" "DISPLAY is not set" "$c_host"
check "no X server on the display" "no X server accepts a connection on DISPLAY \":$dead\"" \
    "$c_host" DISPLAY=":$dead"
check "X forced, no DISPLAY" "xcb: DISPLAY is not set" "$c_host" QT_QPA_PLATFORM=xcb
check "Wayland session, no compositor" "wayland: no Wayland compositor listens" "$c_host" \
    XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=kemdial-none XDG_RUNTIME_DIR="$work"
check "Wayland forced, no runtime folder" "XDG_RUNTIME_DIR" "$c_host" \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-0
check "application object without windows" "not a QApplication" \
    "$KEMDIAL_BUILD/tests/core_host" QT_QPA_PLATFORM=offscreen
