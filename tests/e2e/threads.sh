#!/usr/bin/env bash
# A C host with threads of its own (tests/hosts/thread_host.c) on a real X server:
# - a call from another thread than the first call's returns the description as it stands at
#   once, with one line on stderr, and the main thread's next call works as before;
# - a first call on a worker thread, and its later calls there, work; a call from the main
#   thread is then the one refused;
# - a call from another thread while a window is open is refused at once, and the open window
#   still works, and the text that call got is its own: it stays as it was while the open
#   window composes a longer one, and after.
set -euo pipefail
source "$(dirname "$0")/../common/xdo.sh"
source "$(dirname "$0")/../common/host_steps.sh"
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic titles
# Without it Qt notes where it keeps its runtime files instead; the library, which creates the
# application object here, keeps that note off stderr, so the refusal stays the only line.
unset XDG_RUNTIME_DIR
host="$KEMDIAL_BUILD/tests/thread_host"
work=$(mktemp -d)
trap 'exec 3>&-; e2e_stop_all; rm -rf "$work"' EXIT
mkfifo "$work/in"
exec 3<>"$work/in" # held open, so that the host's reading waits for a line instead of the end

choose_motherboard_and_next() {
    e2e_activate "$1"
    e2e_click "$1" 96 80 # Image2
    e2e_wait_title "$1" 'Системная плата'
    e2e_click "$1" 496 268 # Button2, "Далее"
}

# Another thread after a first call on the main thread.
start_host "$work/out" "$host" main thread main
choose_motherboard_and_next "$(e2e_wait_window_of "$e2e_pid")"
wait_line 'main: FDD\'
wait_line 'thread: FDD\' 1 5
window=$(e2e_wait_window_of "$e2e_pid")
e2e_activate "$window"
e2e_close_box "$window"
wait_line 'main: FDD\' 2
ended
refused "another thread than the one the library's first call created its application object on"
echo "threads: main, thread, main: $(tr '\n' ' ' <"$work/out")/ $(cat "$work/out.err")"

# A first call on a thread that then ends, and the next on a new thread: Qt's main thread is
# gone for good, and the new thread (which may well get the ended one's id) is refused at once.
start_host "$work/out" "$host" thread thread
choose_motherboard_and_next "$(e2e_wait_window_of "$e2e_pid")"
wait_line 'thread: FDD\'
wait_line 'thread: FDD\' 2 5
ended
refused "another thread than the one the library's first call created its application object on"
echo "threads: thread, thread: $(tr '\n' ' ' <"$work/out")/ $(cat "$work/out.err")"

# A worker thread makes the first call and the next; the main thread comes after it.
start_host "$work/out" "$host" worker worker main
choose_motherboard_and_next "$(e2e_wait_window_of "$e2e_pid")"
wait_line 'worker: FDD\'
window=$(e2e_wait_window_of "$e2e_pid")
e2e_activate "$window"
e2e_close_box "$window"
wait_line 'worker: FDD\' 2
wait_line 'main: FDD\' 1 5
ended
refused "another thread than the one the library's first call created its application object on"
echo "threads: worker, worker, main: $(tr '\n' ' ' <"$work/out")/ $(cat "$work/out.err")"

# Another thread calls while the main thread's window is open.
start_host "$work/out" "$host" background main
window=$(e2e_wait_window_of "$e2e_pid")
echo >&3
wait_line 'background: ' 1 5
e2e_viewable "$window" || e2e_fail "the open window went away"
choose_motherboard_and_next "$window"
wait_line 'main: FDD\'
ended
refused "another call of ShowMyDialog is still open"
echo "threads: background during main: $(tr '\n' ' ' <"$work/out")/ $(cat "$work/out.err")"

# The text a refused call got, kept while the open window rewrites the description.
maker() { # WINDOW NAME: chooses the motherboard page, types NAME as its maker, then "Далее"
    e2e_activate "$1"
    e2e_click "$1" 96 80 # Image2
    e2e_wait_title "$1" 'Системная плата'
    e2e_type "$2" # cmbNameOfFirma, where choosing the page put the focus
    e2e_click "$1" 496 268 # Button2, "Далее"
}
start_host "$work/out" "$host" main keep main
refused_text_kept refused e2e_wait_window_of "$e2e_pid"
echo "threads: keep during main: $(tr '\n' ' ' <"$work/out")/ $(cat "$work/out.err")"
