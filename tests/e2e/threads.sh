#!/usr/bin/env bash
# A C host with threads of its own (tests/thread_host.c) on a real X server:
# - a call from another thread than the first call's returns the description as it stands at
#   once, with one line on stderr, and the main thread's next call works as before;
# - a first call on a worker thread, and its later calls there, work; a call from the main
#   thread is then the one refused;
# - a call from another thread while a window is open is refused at once, and the open window
#   still works.
set -euo pipefail
source "$(dirname "$0")/xdo.sh"
# In the sanitizer build the leak checker would add its table of suppressions to stderr.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic titles
# Without it Qt notes where it keeps its runtime files instead; the library, which creates the
# application object here, keeps that note off stderr, so the refusal stays the only line.
unset XDG_RUNTIME_DIR
host="$KEMDIAL_BUILD/tests/thread_host"
work=$(mktemp -d)
trap 'exec 3>&-; e2e_stop_all; rm -rf "$work"' EXIT
mkfifo "$work/in"
exec 3<>"$work/in" # held open, so that the host's reading waits for a line instead of the end

# start_host OUT PROGRAM [ARG...]: as e2e_start, with standard input from the fifo, which
# must be given to the program itself: bash gives a program started in the background
# /dev/null otherwise.
start_host() {
    local out=$1
    shift
    "$@" <"$work/in" >"$out" 2>"$out.err" &
    e2e_pid=$!
    e2e_pids+=("$e2e_pid")
}

# wait_line LINE [SECONDS=10]: waits until the host has written LINE.
wait_line() {
    local tenths=$((${2:-10} * 10))
    until grep -qxF -- "$1" "$work/out"; do
        [ "$tenths" -gt 0 ] || e2e_fail "the host did not write '$1' within ${2:-10} s; it wrote: $(cat "$work/out")"
        sleep 0.1
        tenths=$((tenths - 1))
    done
}

# refused SAYS [IGNORED]: the host's stderr is one line from the library saying SAYS, beside
# lines matching IGNORED.
refused() {
    local lines
    lines=$(grep -v -e "${2:-^$}" "$work/out.err" | grep -c . || true)
    [ "$lines" -eq 1 ] || e2e_fail "$lines lines on stderr, not one: $(cat "$work/out.err")"
    grep -q "^Kemdial: .*$1" "$work/out.err" || e2e_fail "stderr does not say \"$1\": $(cat "$work/out.err")"
}

choose_motherboard_and_next() {
    e2e_activate "$1"
    e2e_click "$1" 96 80 # Image2
    e2e_wait_title "$1" 'Системная плата'
    e2e_click "$1" 496 268 # Button2, "Далее"
}

ended() {
    e2e_wait_exit "$e2e_pid" 10
    [ "$e2e_status" -eq 0 ] || e2e_fail "the host exited with $e2e_status: $(cat "$work/out.err")"
}

# Another thread after a first call on the main thread.
start_host "$work/out" "$host" main thread main
choose_motherboard_and_next "$(e2e_wait_window_of "$e2e_pid")"
wait_line 'main: FDD\'
wait_line 'thread: FDD\' 5
window=$(e2e_wait_window_of "$e2e_pid")
e2e_activate "$window"
e2e_close_box "$window"
wait_line 'main: FDD\'
ended
[ "$(grep -c 'main: FDD' "$work/out")" -eq 2 ] || e2e_fail "the main thread's second call gave: $(cat "$work/out")"
refused "another thread than the one the application object lives on"
echo "threads: main, thread, main: $(tr '\n' ' ' <"$work/out")/ $(cat "$work/out.err")"

# A worker thread makes the first call and the next; the main thread comes after it.
start_host "$work/out" "$host" worker worker main
choose_motherboard_and_next "$(e2e_wait_window_of "$e2e_pid")"
wait_line 'worker: FDD\'
window=$(e2e_wait_window_of "$e2e_pid")
e2e_activate "$window"
e2e_close_box "$window"
wait_line 'main: FDD\' 5
ended
[ "$(grep -c 'worker: FDD' "$work/out")" -eq 2 ] || e2e_fail "the worker's second call gave: $(cat "$work/out")"
# Ending the process on the main thread, the host makes Qt destroy its own timers of the
# worker's thread at exit, and Qt says so; that is Qt's, after every call has returned.
refused "another thread than the one the application object lives on" \
    "^QObject::.*Timers cannot be stopped from another thread$"
echo "threads: worker, worker, main: $(tr '\n' ' ' <"$work/out")/ $(cat "$work/out.err")"

# Another thread calls while the main thread's window is open.
start_host "$work/out" "$host" background main
window=$(e2e_wait_window_of "$e2e_pid")
echo >&3
wait_line 'background: ' 5
e2e_viewable "$window" || e2e_fail "the open window went away"
choose_motherboard_and_next "$window"
wait_line 'main: FDD\'
ended
refused "another call of ShowMyDialog is still open"
echo "threads: background during main: $(tr '\n' ' ' <"$work/out")/ $(cat "$work/out.err")"
