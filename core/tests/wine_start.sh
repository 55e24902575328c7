#!/bin/sh
# Makes the core tests' wine prefix, $WINEPREFIX, and starts the wineserver they share, which
# stays 30 s after its last program; a server left by an interrupted run ends first. What wine
# prints, and the server it starts, go to the log LOG: a process holding the test's output open
# would keep the test running until it ended. A step that fails is named, and the log printed.
log=$1
: >"$log"
step() {
    "$@" </dev/null >>"$log" 2>&1 && return
    echo "'$*' failed with status $?; $log:"
    cat "$log"
    exit 1
}
step mkdir -p "$WINEPREFIX"
wineserver -k >/dev/null 2>&1 # fails when none is running
step wineserver -w
step wineserver -p30
step wineboot --init
