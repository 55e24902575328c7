#!/usr/bin/env bash
# tests/hosts/qt_host.cpp, a host linked with Qt that operates its entry windows itself, on a real X
# server:
# - a Qt host that makes its own QApplication after a first call finds no application object
#   left (the library's lived only for its call), and its next call uses the host's; a call
#   from another thread than the host's application object's is refused with one line;
# - a click on the site link with XDG_RUNTIME_DIR unset: the desktop (an xdg-open of the test's
#   own) is asked to open the site, and stderr stays empty;
# - a call in a child forked without exec, with the library's application object (none between
#   calls) and with the host's: refused at once with one line, using no descriptor but stdout and
#   stderr (strace follows it); the parent's next call shows its window and works;
# - the X server stopped, then ended, between two calls of a host with its own application
#   object: refused after 5 s, then at once, with one line; after the stop, a third call works,
#   and after the end the host exits 0. This comes last: it ends this session's server.
set -euo pipefail
source "$(dirname "$0")/../common/xdo.sh"
source "$(dirname "$0")/../common/host_steps.sh"
# Without it Qt notes where it keeps its runtime files instead, on stderr, which must stay empty
# but for the library's lines. A host's own application object makes that note itself.
unset XDG_RUNTIME_DIR
host="$KEMDIAL_BUILD/tests/qt_host"
work=$(mktemp -d)
server=$(e2e_x_server)
trap 'kill -CONT "$server" 2>/dev/null || true; exec 3>&-; e2e_stop_all; rm -rf "$work"' EXIT
mkfifo "$work/in"
exec 3<>"$work/in" # held open, so that the host's reading waits for a line instead of the end
own_note='^QStandardPaths: XDG_RUNTIME_DIR not set'

# run STEPS...: runs the host to its end; its stdout in $work/out, stderr in $work/out.err.
run() {
    start_host "$work/out" "$host" "$@"
    e2e_wait_exit "$e2e_pid" 20
    [ "$e2e_status" -eq 0 ] || e2e_fail "$*: the host exited with $e2e_status: $(cat "$work/out") $(cat "$work/out.err")"
}

# A Qt host that creates its application object after its first call.
run call app call
expect_lines "call app call" 'shown on xcb' 'call: FDD\ (application: none)' \
    'shown on xcb' 'call: FDD\ (application: the host'"'"'s)'
[ "$(grep -cv "$own_note" "$work/out.err")" -eq 0 ] || e2e_fail "call app call: stderr: $(cat "$work/out.err")"
echo "qt_host: QApplication made after a call: none was left, the next call used it"

# A call from another thread than the one the host's application object lives on.
run app call thread
expect_lines "app call thread" 'shown on xcb' 'call: FDD\ (application: the host'"'"'s)' 'thread: FDD\'
refused "called on another thread than the one the application object lives on" "$own_note"
echo "qt_host: a call from another thread than the host's application object's: $(grep -v "$own_note" "$work/out.err")"

# The site link, clicked where Qt would note the missing runtime folder as it asks the desktop.
mkdir "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
PATH="$work/bin:$PATH" KEMDIAL_SITE_URL=http://kemdial.test/ run link call
for _ in $(seq 50); do
    [ -s "$work/opened" ] && break
    sleep 0.1
done
[ "$(cat "$work/opened" 2>/dev/null)" = http://kemdial.test/ ] || e2e_fail "the desktop was asked to open: $(cat "$work/opened" 2>/dev/null)"
[ ! -s "$work/out.err" ] || e2e_fail "a link click wrote to stderr: $(cat "$work/out.err")"
echo "qt_host: the link opened http://kemdial.test/ with nothing on stderr"

# A forked child calls, with no application object between calls and with the host's.
for first in call "app call"; do
    # shellcheck disable=SC2086
    called="call: FDD\\ (application: $([ "$first" = call ] && echo none || echo "the host's"))"
    # The sanitizers' leak checker cannot run under strace, which ptrace()s the host.
    start_host "$work/out" env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        strace -f -ff -qq -o "$work/trace" -e trace=%desc,%network "$host" $first wait fork wait call
    wait_line "$called"
    echo >&3
    wait_line 'child: FDD\' 1 3
    echo >&3
    e2e_wait_exit "$e2e_pid" 20
    [ "$e2e_status" -eq 0 ] || e2e_fail "$first fork: the host exited with $e2e_status: $(cat "$work/out.err")"
    [ "$(grep -cx 'shown on xcb' "$work/out")" -eq 2 ] && grep -qx 'fork: child [0-9]* exited 0' "$work/out" \
        && [ "$(tail -n1 "$work/out")" = "$called" ] || e2e_fail "$first fork: the host wrote: $(cat "$work/out")"
    refused "called in a process forked from the one that loaded the library, without exec" "$own_note"
    child=$(sed -n 's/^fork: child \([0-9]*\) exited 0$/\1/p' "$work/out")
    if grep -Ev '^[a-z0-9_]+\([12],' "$work/trace.$child"; then
        e2e_fail "$first fork: the child used a descriptor it shares with its parent (above)"
    fi
    echo "qt_host: $first, then a forked child's call: $(grep -v "$own_note" "$work/out.err")"
done

# The X server stops between two calls of a host with its own application object, and comes back
# before a third.
called="call: FDD\\ (application: the host's)"
start_host "$work/out" "$host" app call wait call wait call
wait_line "$called"
kill -STOP "$server"
echo >&3
wait_line "$called" 2 10
refused "the X server the application is connected to no longer answers" "$own_note"
kill -CONT "$server"
echo >&3
wait_line "$called" 3
e2e_wait_exit "$e2e_pid"
[ "$e2e_status" -eq 0 ] && [ "$(grep -cx 'shown on xcb' "$work/out")" -eq 2 ] \
    || e2e_fail "after the server went on: status $e2e_status, wrote $(cat "$work/out")"
echo "qt_host: server stopped between calls: $(grep -v "$own_note" "$work/out.err")"

# The server ends between two calls.
start_host "$work/out" "$host" app call wait call
wait_line "$called"
e2e_end_x_server "$server"
echo >&3
wait_line "$called" 2 5
e2e_wait_exit "$e2e_pid" 5
[ "$e2e_status" -eq 0 ] || e2e_fail "the host exited with $e2e_status once the server had gone: $(cat "$work/out.err")"
refused "the connection to the X server the application was using is lost" "$own_note"
echo "qt_host: server ended between calls: $(grep -v "$own_note" "$work/out.err")"
