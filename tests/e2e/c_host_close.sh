#!/usr/bin/env bash
# The plain C host against the real library on a real X server: a first call closed by the
# window manager, once with the title bar's close button and once with Alt+F4, prints nothing
# and exits 0.
set -euo pipefail
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic title
host="$KEMDIAL_BUILD/tests/c_host"
mkdir -p "$KEMDIAL_SCREENSHOTS"
work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "c_host_close: $*" >&2; exit 1; }

# Prints the id of the visible entry window once it is mapped.
find_window() {
    local window
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name '^Квиндра' 2>/dev/null | head -n1) || true
        [ -n "$window" ] && { echo "$window"; return; }
        sleep 0.1
    done
    fail "no window titled Квиндра appeared"
}

# The window manager's frame around a client window: its ancestor just below the root.
frame_of() {
    local window=$1 parent root
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    while parent=$(xwininfo -tree -id "$window" | awk '/Parent window id:/ {print $4}'); [ "$parent" != "$root" ]; do
        window=$parent
    done
    echo "$window"
}

# Waits for the host to end and sets status to its exit status.
wait_exit() {
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the host did not end after the window was closed ($1)"
    status=0
    wait "$pid" || status=$?
    pid=
}

for how in close-button alt-f4; do
    "$host" >"$work/out" &
    pid=$!
    window=$(find_window)
    xdotool windowactivate --sync "$window"
    if [ "$how" = close-button ]; then
        import -window root "$KEMDIAL_SCREENSHOTS/c_host_chooser.png"
        frame=$(frame_of "$window")
        width=$(xwininfo -id "$frame" | awk '/Width:/ {print $2}')
        # The close button is the rightmost one on the title bar.
        xdotool mousemove --window "$frame" $((width - 11)) 10 click 1
    else
        xdotool key alt+F4
    fi
    wait_exit "$how"
    [ "$status" -eq 0 ] || fail "the host exited with $status ($how)"
    [ ! -s "$work/out" ] || fail "a first call closed at once printed: $(od -c "$work/out" | head -n3) ($how)"
    echo "c_host_close: $how: empty description, exit 0"
done
