#!/usr/bin/env bash
# The entry window as a screen reader reads it through AT-SPI, Qt's accessibility bridge on the
# session bus: accessibility.py on a session bus of this test's own (dbus-run-session, which
# ends the bus, and the accessibility bus it started, when the script returns). An xdg-open of
# the test's own stands in for the desktop and notes each URL the window asks it to open.
set -euo pipefail
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The accessibility bus puts its socket here, not in the home folder that other runs share.
export XDG_RUNTIME_DIR=$work
mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<END
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened"
END
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH" KEMDIAL_OPENED="$work/opened"
timeout 100 dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/accessibility.py" \
    "$KEMDIAL_BUILD/tests/c_host" "$KEMDIAL_BUILD/tests/thread_host" 2> >(grep -v -e 'dbus-daemon\[' -e 'SpiRegistry daemon' >&2)
