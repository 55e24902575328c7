# Helpers for end-to-end scripts that run tests/hosts/thread_host.c, sourced after xdo.sh. The script
# sets $work, a folder of its own holding the fifo "in" that the host reads its lines from.

# start_host OUT PROGRAM [ARG...]: as e2e_start, with standard input from $work/in. It must be
# given to the program itself: bash gives a program started in the background /dev/null. The
# script's own end of the fifo, descriptor 3, is not: closing it is then the end of the input.
start_host() {
    local out=$1
    shift
    : >"$out" # there at once, for what reads it while the program starts
    "$@" <"$work/in" >"$out" 2>"$out.err" 3>&- &
    e2e_pid=$!
    e2e_pids+=("$e2e_pid")
}

# wait_line LINE [COUNT=1] [SECONDS=10]: waits until the host has written LINE COUNT times (a
# Windows host's C runtime ends its lines with CR LF).
wait_line() {
    local tenths=$((${3:-10} * 10))
    until [ "$(tr -d '\r' <"$work/out" | grep -cxF -- "$1")" -ge "${2:-1}" ]; do
        [ "$tenths" -gt 0 ] || e2e_fail "the host did not write '$1' ${2:-1} times within ${3:-10} s; it wrote: $(cat "$work/out")"
        sleep 0.1
        tenths=$((tenths - 1))
    done
}

# expect_lines STEPS LINE...: the host's stdout is exactly these lines.
expect_lines() {
    local steps=$1
    shift
    printf '%s\n' "$@" | cmp -s - "$work/out" || e2e_fail "$steps: the host wrote: $(cat "$work/out")"
}

# refused SAYS [IGNORED]: the host's stderr is one line from the library saying SAYS, beside
# lines matching IGNORED.
refused() {
    local lines
    lines=$(grep -v -e "${2:-^$}" "$work/out.err" | grep -c . || true)
    [ "$lines" -eq 1 ] || e2e_fail "$lines lines on stderr, not one: $(cat "$work/out.err")"
    grep -q "^Kemdial: .*$1" "$work/out.err" || e2e_fail "stderr does not say \"$1\": $(cat "$work/out.err")"
}

# ended: the host exits within 10 s, with status 0.
ended() {
    e2e_wait_exit "$e2e_pid" 10
    [ "$e2e_status" -eq 0 ] || e2e_fail "the host exited with $e2e_status: $(cat "$work/out.err")"
}

# refused_text_kept REFUSED OPEN...: with the host started as `thread_host main keep main`,
# the text a refused call got stays as it was while the open window rewrites (and reallocates)
# the description, and after that window's call has returned another. Both descriptions are
# longer than a string holds in place, so that the first lives on the heap, where reading it
# once freed shows (a sanitizer's report, an allocator's bytes). OPEN... prints the host's next
# window once it takes keys; REFUSED checks stderr for the refusal; the script's maker WINDOW
# NAME describes a motherboard made by NAME and presses "Далее".
refused_text_kept() {
    local refused=$1 window
    shift
    maker "$("$@")" "First maker"
    wait_line 'main: First maker FDD\'
    window=$("$@")
    echo >&3
    wait_line 'keep: First maker FDD\' 1 5
    maker "$window" "A maker's name long enough to outgrow the first one's buffer"
    wait_line "main: A maker's name long enough to outgrow the first one's buffer FDD\\"
    echo >&3
    wait_line 'kept: First maker FDD\' 1 5
    ended
    "$refused" "another call of ShowMyDialog is still open"
}
