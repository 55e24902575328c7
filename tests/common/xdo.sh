# Helpers for end-to-end scripts, sourced with:  source "$(dirname "$0")/../common/xdo.sh"
# Every wait is bounded (seconds as the last, optional argument) and fails the script with a
# message when it runs out. Programs started with e2e_start are killed by e2e_stop_all, which
# the sourcing script calls from its EXIT trap (this file sets no trap of its own).
# Window ids are X client windows, as `xdotool search` gives them; coordinates are relative to
# the client area.

e2e_pids=()

e2e_fail() {
    echo "${0##*/}: $*" >&2
    exit 1
}

# e2e_start OUT CMD [ARG...]: runs CMD in the background, stdout to OUT, stderr to OUT.err;
# sets e2e_pid.
e2e_start() {
    local out=$1
    shift
    "$@" >"$out" 2>"$out.err" &
    e2e_pid=$!
    e2e_pids+=("$e2e_pid")
}

# e2e_stop_all: asks every program started by e2e_start to end, and kills those still running
# 5 s later.
e2e_stop_all() {
    local pid tenths=50
    for pid in "${e2e_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${e2e_pids[@]}"; do
        while e2e_running "$pid" && [ "$tenths" -gt 0 ]; do
            sleep 0.1
            tenths=$((tenths - 1))
        done
        if e2e_running "$pid"; then
            echo "${0##*/}: process $pid ignored SIGTERM for 5 s; killing it" >&2
            kill -KILL "$pid" 2>/dev/null || true
        fi
        wait "$pid" 2>/dev/null || true
    done
    e2e_pids=()
}

# e2e_running PID: the process exists and has not ended (a zombie has ended).
e2e_running() {
    local state
    state=$(ps -o stat= -p "$1") && [[ $state != Z* ]]
}

# e2e_wait_exit PID [SECONDS=10]: waits for a program started by e2e_start to end; sets
# e2e_status to its exit status.
e2e_wait_exit() {
    local pid=$1 tenths=$((${2:-10} * 10))
    while kill -0 "$pid" 2>/dev/null && [ "$tenths" -gt 0 ]; do
        sleep 0.1
        tenths=$((tenths - 1))
    done
    kill -0 "$pid" 2>/dev/null && e2e_fail "process $pid did not end within ${2:-10} s"
    e2e_status=0
    wait "$pid" || e2e_status=$?
}

# e2e_find_window REGEX: prints the ids of the windows whose title matches, visible or not.
e2e_find_window() {
    xdotool search --name "$1" 2>/dev/null || true
}

# e2e_live WINDOW: true while the process that owns WINDOW runs. The X server may still list a
# window for a moment after its process ended, and a stale one must not be taken for the next.
e2e_live() {
    local pid
    pid=$(xdotool getwindowpid "$1" 2>/dev/null) && kill -0 "$pid" 2>/dev/null
}

# A window a wait has handed to the script carries the property _KEMDIAL_TEST_SEEN from then
# on, and no later wait takes it: the window of a call just closed may still be on screen while
# the next call's opens, and a title or a process id alone does not tell them apart. The mark is
# on the window itself, so a new window that gets the old one's id (each call connects to the X
# server anew, and the server hands the ids out again) has none.
e2e_seen() {
    xprop -id "$1" _KEMDIAL_TEST_SEEN 2>/dev/null | grep -q ' = '
}
e2e_mark_seen() {
    xprop -id "$1" -f _KEMDIAL_TEST_SEEN 32c -set _KEMDIAL_TEST_SEEN 1 2>/dev/null
}

# e2e_list_windows: the windows with a title, on stderr, for a failure's message.
e2e_list_windows() {
    local window
    echo "windows with a title:" >&2
    for window in $(xdotool search --name . 2>/dev/null); do
        echo "  $window '$(xdotool getwindowname "$window" 2>/dev/null)'$(e2e_seen "$window" && echo ' (seen before)')" >&2
    done
}

# e2e_wait_window REGEX [SECONDS=30]: prints the id of the first visible window of a running
# process whose title matches the extended regular expression REGEX, and that no wait has
# handed out before.
e2e_wait_window() {
    e2e_new_window "no new visible window titled /$1/" "${2:-30}" --name "$1"
}

# e2e_wait_window_of PID [SECONDS=30]: prints the id of the first visible window of process
# PID that no wait has handed out before. Unlike a search by title, this does not depend on the
# legacy title property, which Qt garbles for non-ASCII titles when the program starts in a
# non-UTF-8 locale.
e2e_wait_window_of() {
    e2e_new_window "process $1 showed no new window" "${2:-30}" --pid "$1"
}

# e2e_new_window FAILURE SECONDS SEARCH...: the two waits' loop, over the visible windows that
# `xdotool search SEARCH...` finds.
e2e_new_window() {
    local failure=$1 seconds=$2 window tenths=$(($2 * 10))
    shift 2
    while [ "$tenths" -gt 0 ]; do
        for window in $(xdotool search --onlyvisible "$@" 2>/dev/null); do
            if e2e_live "$window" && ! e2e_seen "$window"; then
                e2e_mark_seen "$window"
                echo "$window"
                return
            fi
        done
        sleep 0.1
        tenths=$((tenths - 1))
    done
    e2e_list_windows
    e2e_fail "$failure within $seconds s"
}

# e2e_wait_title WINDOW TITLE [SECONDS=10]: waits until WINDOW's title is exactly TITLE.
e2e_wait_title() {
    local tenths=$((${3:-10} * 10))
    while [ "$tenths" -gt 0 ]; do
        [ "$(xdotool getwindowname "$1" 2>/dev/null)" = "$2" ] && return
        sleep 0.1
        tenths=$((tenths - 1))
    done
    xwininfo -id "$1" >/dev/null 2>&1 || e2e_fail "window $1 is gone; it was to be titled '$2'"
    e2e_list_windows
    e2e_fail "window $1 is titled '$(xdotool getwindowname "$1" 2>/dev/null)', not '$2'"
}

# e2e_until_title WINDOW TITLE [SECONDS=10] -- COMMAND [ARG...]: runs COMMAND (a click, a key)
# and waits for WINDOW's title to become TITLE, running it again every 2 s while the title is
# still the one it had before: a click that arrives while the program is still setting up its
# window can be lost (wine drops some), and only its effect tells. A command whose effect came
# late is not repeated: the title has changed by then. Before running it again, the function
# named by $e2e_before_again (none by default) is run with WINDOW.
e2e_until_title() {
    local window=$1 title=$2 seconds=10 before tenths
    shift 2
    if [ "$1" != -- ]; then seconds=$1; shift; fi
    shift
    before=$(xdotool getwindowname "$window" 2>/dev/null)
    for _ in $(seq $(((seconds + 1) / 2))); do
        "$@"
        for tenths in $(seq 20); do
            [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$title" ] && return
            sleep 0.1
        done
        [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$before" ] || break
        echo "${0##*/}: no effect of '$*' within 2 s; again" >&2
        ${e2e_before_again:-:} "$window"
    done
    e2e_wait_title "$window" "$title" 2
}

# e2e_until_gone WINDOW [SECONDS=15] -- COMMAND [ARG...]: runs COMMAND (a close box, a key) and
# waits for WINDOW to leave the screen, running it again every 3 s while WINDOW is still shown
# inside the window manager's frame it had (a later window may come up under the same id, but
# in a frame of its own), after the function named by $e2e_before_again, as e2e_until_title.
e2e_until_gone() {
    local window=$1 seconds=15 frame
    shift
    if [ "$1" != -- ]; then seconds=$1; shift; fi
    shift
    frame=$(e2e_frame_of "$window")
    for _ in $(seq $(((seconds + 2) / 3))); do
        e2e_shown_in "$window" "$frame" || return 0
        "$@"
        for _ in $(seq 30); do
            e2e_shown_in "$window" "$frame" || return 0
            sleep 0.1
        done
        echo "${0##*/}: window $window still shown 3 s after '$*'; again" >&2
        ${e2e_before_again:-:} "$window"
    done
    e2e_shown_in "$window" "$frame" || return 0
    e2e_fail "window $window is still shown ${seconds} s after '$*'"
}

# e2e_activate WINDOW: raises WINDOW and gives it the keyboard focus.
e2e_activate() {
    timeout 5 xdotool windowactivate --sync "$1" >/dev/null 2>&1 \
        || timeout 5 xdotool windowfocus --sync "$1" >/dev/null 2>&1 \
        || e2e_fail "window $1 could not be given the focus"
}

# e2e_click WINDOW X Y: a real left click at X, Y of WINDOW's client area.
e2e_click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.1
}

# e2e_type TEXT: types TEXT into the control holding the focus, key by key.
e2e_type() {
    xdotool type --delay 40 -- "$1"
    sleep 0.1
}

# e2e_key KEY...: presses keys (xdotool names: Tab, Return, ctrl+a, alt+F4, ...) on the
# focused window.
e2e_key() {
    xdotool key --delay 40 "$@"
    sleep 0.1
}

# e2e_frame_of WINDOW: the window manager's frame around WINDOW (its ancestor just below the
# root).
e2e_frame_of() {
    local window=$1 parent root
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    while parent=$(xwininfo -tree -id "$window" | awk '/Parent window id:/ {print $4}')
          [ -n "$parent" ] && [ "$parent" != "$root" ]; do
        window=$parent
    done
    echo "$window"
}

# e2e_close_box WINDOW: clicks the close button at the right end of WINDOW's title bar, and
# again while the window stays (e2e_until_gone).
e2e_close_box() {
    e2e_until_gone "$1" -- e2e_click_close_box "$1"
}

# e2e_click_close_box WINDOW: one click on that close button.
e2e_click_close_box() {
    local frame width
    frame=$(e2e_frame_of "$1")
    width=$(xwininfo -id "$frame" 2>/dev/null | awk '/Width:/ {print $2}')
    [ -n "$width" ] || return 0 # gone meanwhile
    xdotool mousemove --window "$frame" $((width - 11)) 10 click 1
}

# e2e_viewable WINDOW: true while WINDOW is mapped and shown.
e2e_viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# e2e_wm_close WINDOW: asks the window manager to close WINDOW with Alt+F4. On a busy machine
# the window manager may miss a press; like a person, it presses again while the window is
# still there (e2e_until_gone).
e2e_wm_close() {
    e2e_until_gone "$1" -- e2e_alt_f4 "$1"
}

# e2e_alt_f4 WINDOW: gives WINDOW the focus and presses Alt+F4 once.
e2e_alt_f4() {
    timeout 5 xdotool windowactivate --sync "$1" >/dev/null 2>&1 \
        || timeout 5 xdotool windowfocus --sync "$1" >/dev/null 2>&1 || true
    xdotool key alt+F4
}

# e2e_shown_in WINDOW FRAME: WINDOW is viewable inside the window manager's frame FRAME.
e2e_shown_in() {
    e2e_viewable "$1" && [ "$(e2e_frame_of "$1")" = "$2" ]
}

# Each run of a script keeps its screenshots in a folder of its own under $KEMDIAL_SCREENSHOTS
# (ctest sets it to the build's screenshots folder; a script run by hand uses the temporary
# folder, not the checkout it may be run from), named by its start (UTC) and process id, so
# that no later or parallel run overwrites them.
e2e_shots=${KEMDIAL_SCREENSHOTS:-${TMPDIR:-/tmp}/kemdial-screenshots}/$(date -u +%Y%m%d-%H%M%S)-$$

# e2e_screenshot NAME: saves the whole screen as NAME.png in this run's folder and prints the
# path.
e2e_screenshot() {
    mkdir -p "$e2e_shots"
    import -window root "$e2e_shots/$1.png"
    echo "$e2e_shots/$1.png"
}

# e2e_rmse IMAGE OTHER: how far IMAGE is from OTHER, as ImageMagick's root mean square error.
e2e_rmse() {
    { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | awk '{print $1}'
}

# e2e_cut_drawn WINDOW NAME X Y W H OUT NEAR...: saves the screen as NAME and cuts W x H at
# X, Y of WINDOW (from its top left corner, wherever it is then) into OUT, again every half
# second until the cut is near one of the NEAR images (RMSE below 10000, where an area not yet
# painted, or another part of the window, is some ten times farther), for 10 s at most.
e2e_cut_drawn() {
    local window=$1 name=$2 dx=$3 dy=$4 w=$5 h=$6 out=$7 near shot x y
    shift 7
    for _ in $(seq 20); do
        read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {print x, $4}')
        shot=$(e2e_screenshot "$name")
        convert "$shot" -crop "${w}x$h+$((x + dx))+$((y + dy))" +repage "$out"
        for near in "$@"; do
            awk -v d="$(e2e_rmse "$out" "$near")" 'BEGIN { exit !(d < 10000) }' && return 0
        done
        sleep 0.5
    done
}

# e2e_shows_sharp WHAT SHOWN SHARP SOFT [FACTOR=2]: the image SHOWN (a picture cut out of a
# screenshot) is more than FACTOR times nearer SHARP (its dense drawing brought to that size)
# than SOFT (its small drawing stretched), by RMSE; prints both distances.
e2e_shows_sharp() {
    local sharp soft
    sharp=$(e2e_rmse "$2" "$3")
    soft=$(e2e_rmse "$2" "$4")
    echo "${0##*/}: $1 differs from the sharp drawing by $sharp, from the small one stretched by $soft (RMSE)"
    awk -v s="$sharp" -v t="$soft" -v f="${5:-2}" 'BEGIN { exit !(s * f < t) }' \
        || e2e_fail "$1 is not the sharp drawing"
}

# e2e_x_server: the pid of this display's X server, the process holding its listening socket;
# fails unless that is the Xvfb of this session.
e2e_x_server() {
    local inode fd pid
    inode=$(awk -v path="/tmp/.X11-unix/X${DISPLAY#:}" '$8 == path && $6 == "01" {print $7; exit}' /proc/net/unix)
    for fd in /proc/[0-9]*/fd/*; do
        if [ "$(readlink "$fd" 2>/dev/null)" = "socket:[$inode]" ]; then
            fd=${fd#/proc/}
            pid=${fd%%/*}
            [ "$(cat "/proc/$pid/comm")" = Xvfb ] || e2e_fail "display $DISPLAY is served by $(cat "/proc/$pid/comm"), not Xvfb"
            echo "$pid"
            return
        fi
    done
    e2e_fail "no process holds the socket of display $DISPLAY"
}

# e2e_end_x_server PID: ends the X server and waits up to 5 s until it has gone.
e2e_end_x_server() {
    kill "$1"
    for _ in $(seq 50); do
        e2e_running "$1" || return 0
        sleep 0.1
    done
    e2e_fail "the X server did not end"
}
