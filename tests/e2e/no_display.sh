#!/usr/bin/env bash
# Hosts that call ShowMyDialog where no window can be shown: no display at all, a display no
# server answers on, a platform forced that cannot start, a host whose Qt application object
# holds no windows. Each call must come back (the process is not aborted) with the empty
# description of a first call, exit 0, and one line on standard error that says why. Kemrun,
# which makes its own application object, exits 1 with one line.
# (kemprint's status for this case is in e2e/kemprint_status.sh.)
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "no_display: $*" >&2; exit 1; }

# Two display numbers no X server of this machine uses, held for this test: the dead one, on
# which nothing answers, and the silent one, an X server that accepts connections and never
# answers, as a hung or stopped one does, on TCP (xcb tries TCP for a local display without a
# socket). Each is held as an X server holds its number, by its lock file, and by its TCP port:
# the dead one's bound and never listened on, so that another test's silent server, run at the
# same time, cannot take it. The call gives up on the silent one after 5 s: the listener
# writes, for each connection as it ends, how long the host held it open, which the host's own
# start and the machine's load do not lengthen.
python3 -c '
import os, selectors, signal, socket, sys, time
locks = []
def end(*_):
    for lock in locks:
        os.unlink(lock)
    sys.exit(0)
signal.signal(signal.SIGTERM, end)
def hold(first, listen):
    for number in range(first, first + 100):
        lock = f"/tmp/.X{number}-lock"
        if os.path.exists(f"/tmp/.X11-unix/X{number}"):
            continue
        try:
            descriptor = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        except OSError:
            continue
        os.write(descriptor, b"%10d\n" % os.getpid())
        os.close(descriptor)
        port = socket.socket()
        try:
            port.bind(("127.0.0.1", 6000 + number))
        except OSError:
            os.unlink(lock)
            continue
        locks.append(lock)
        if listen:
            port.listen(8)
        return number, port
    sys.exit("no free display number")
dead, _ = hold(100, False)
silent, listener = hold(dead + 1, True)
print(dead, silent, flush=True)
events = selectors.DefaultSelector()
events.register(listener, selectors.EVENT_READ)
opened = {}
while True:
    for key, _ in events.select():
        if key.fileobj is listener:
            connection = listener.accept()[0]
            opened[connection] = time.monotonic()
            events.register(connection, selectors.EVENT_READ)
        elif not key.fileobj.recv(4096):
            events.unregister(key.fileobj)
            with open(sys.argv[1], "a") as held:
                print(f"{time.monotonic() - opened.pop(key.fileobj):.2f}", file=held)
' "$work/held" >"$work/displays" &
displays=$!
trap 'kill "$displays"; wait "$displays" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    [ -s "$work/displays" ] && break
    sleep 0.05
done
read -r dead silent_number <"$work/displays" || fail "no display numbers could be held"
silent="127.0.0.1:$silent_number"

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
# Without WAYLAND_DISPLAY, Qt's Wayland platform connects to "wayland-0", as libwayland does.
check "Wayland forced, WAYLAND_DISPLAY not set" "no Wayland compositor listens on \"$work/wayland-0\"" \
    "$c_host" QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$work"
# Each platform named is tried in turn; the line gives every one's reason.
check "Wayland then X, neither there" \
    "wayland: no Wayland compositor listens on .*; xcb: no X server accepts a connection on DISPLAY \":$dead\"" \
    "$c_host" QT_QPA_PLATFORM="wayland;xcb" WAYLAND_DISPLAY=kemdial-none XDG_RUNTIME_DIR="$work" DISPLAY=":$dead"
check "an X server that never answers" "the X server on DISPLAY \"$silent\" does not answer" \
    "$c_host" DISPLAY="$silent"
for _ in $(seq 50); do
    [ -s "$work/held" ] && break
    sleep 0.1
done
held=$(sort -n "$work/held" 2>/dev/null | tail -n1)
awk -v held="${held:-0}" 'BEGIN { exit !(held >= 4.5 && held <= 9) }' \
    || fail "the silent X server's connection was held ${held:-(never closed)} s, not about 5"
echo "no_display: the silent X server's connection held $held s"
check "application object without windows" "not a QApplication" \
    "$KEMDIAL_BUILD/tests/core_host" QT_QPA_PLATFORM=offscreen
# Platforms whose start the library cannot check, and one no plugin has: Qt would end the
# process on each (status 134).
for platform in bogus eglfs linuxfb minimalegl; do
    says="not a platform whose start can be checked beforehand"
    [ "$platform" != bogus ] || says="no platform plugin of that name is installed"
    check "QT_QPA_PLATFORM=$platform" "($platform: $says" "$c_host" QT_QPA_PLATFORM=$platform
done
# A scale Qt would take and crash on (-1), or show no window at (0, a billion).
for factor in -1 0 1e9; do
    check "QT_SCALE_FACTOR=$factor" "QT_SCALE_FACTOR \"$factor\" is not a scale above 0 and at most 16" \
        "$c_host" QT_SCALE_FACTOR=$factor DISPLAY=":$dead"
done
# Too few descriptors for a window: Qt and GLib would abort, or leave the window without input.
limited() { # NAME LIMIT...: a script that runs c_host under ulimit's LIMIT
    printf '#!/bin/sh\nulimit %s\nexec "%s"\n' "${*:2}" "$c_host" >"$work/$1"
    chmod +x "$work/$1"
    echo "$work/$1"
}
check "ten descriptors" "only [0-9] descriptors are free, fewer than the 8 a window needs" "$(limited fds -n 10)" \
    DISPLAY=":$dead"
# The sanitizers' own memory map does not fit in such a limit, and their leak check at exit
# needs a thread.
if [ -z "${ASAN_OPTIONS:-}" ]; then
    check "100 MB of address space" "less address space is free than the 40 MB a window needs" \
        "$(limited memory -v 100000)" DISPLAY=":$dead"
    # One process for the user, the host itself: root is not held to such a limit.
    printf '#!/bin/sh\nexec setpriv --reuid 65534 --regid 65534 --clear-groups bash -c "ulimit -u 1; exec %s"\n' \
        "$c_host" >"$work/threads"
    chmod +x "$work/threads"
    check "no thread to be had" "no thread can be started" "$work/threads" DISPLAY=":$dead"
fi

# Kemrun makes its own application object first, which Qt would abort for want of a platform:
# it says why in one line instead and exits with status 1, writing nothing on stdout.
while IFS='|' read -r name says vars; do
    status=0
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u XDG_RUNTIME_DIR $vars \
        timeout 30 "$KEMDIAL_BUILD/host/Kemrun" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "Kemrun, $name: exit status $status, not 1; stderr: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "Kemrun, $name: wrote $(od -c "$work/out" | head -n2)"
    lines=$(grep -c . "$work/err" || true)
    [ "$lines" -eq 1 ] || fail "Kemrun, $name: $lines lines on stderr, not one: $(cat "$work/err")"
    grep -q "^Kemrun: no window can be shown (.*$says.*)$" "$work/err" ||
        fail "Kemrun, $name: stderr does not say \"$says\": $(cat "$work/err")"
    echo "no_display: Kemrun, $name: status 1, $(cat "$work/err")"
done <<EOF2
no display variables|xcb: DISPLAY is not set|
no X server on the display|xcb: no X server accepts a connection on DISPLAY ":$dead"|DISPLAY=:$dead
X forced, no DISPLAY|xcb: DISPLAY is not set|QT_QPA_PLATFORM=xcb
Wayland forced, no compositor|wayland: no Wayland compositor listens|QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=$work
a platform not installed|kemdial-none: no platform plugin of that name is installed|QT_QPA_PLATFORM=kemdial-none
a platform Qt would abort on|eglfs: not a platform whose start can be checked beforehand|QT_QPA_PLATFORM=eglfs
a negative scale|QT_SCALE_FACTOR "-1" is not a scale|QT_SCALE_FACTOR=-1
an X server that never answers|xcb: the X server on DISPLAY "$silent" does not answer|DISPLAY=$silent
EOF2
