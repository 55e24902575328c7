#!/usr/bin/env bash
# Kemdial as a host developer takes it: installed into a scratch prefix, which then moves
# elsewhere, and used from the installed files only. The installed examples are built there (C
# and GTK with pkg-config, C++ and Qt with CMake, Pascal, the Windows zip's Pascal unit, Node
# with koffi from npm's cache) or loaded (Python, through the installed module), each calls
# ShowMyDialog on this display and prints the description readably in this UTF-8 locale; then
# the README's shell example runs with the installed kemprint.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common/xdo.sh"
source "$here/operate.sh"
source "$here/../common/host_steps.sh"
tests=$(dirname "$here")
source_tree=$(dirname "$tests")
work=$(mktemp -d)
trap 'e2e_stop_all; rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic titles

cmake --install "$KEMDIAL_BUILD" --prefix "$work/installed" >/dev/null
mv "$work/installed" "$work/moved"
prefix=$work/moved
if leak=$(grep -rlI -e "$KEMDIAL_BUILD" -e "$source_tree" -e "$work/installed" "$prefix"); then
    e2e_fail "installed files name the build tree, the sources or the first prefix: $leak"
fi
library=$(find "$prefix" -name libKemdial.so.1)
[ -n "$library" ] || e2e_fail "no libKemdial.so.1 installed"
libdir=$(dirname "$library")

# The development files' examples, copied out of the installed tree so that nothing beside them
# is found by accident, are built there as their comments say: C and GTK with make and
# pkg-config's flags (C as it is, and with an rpath), C++ and Qt with find_package(Kemdial 1)
# and Kemdial::Kemdial, Pascal with fpc and an rpath, Node's koffi installed by npm from its
# cache (scripts/setup fills it); Python imports the installed module.
examples=$prefix/share/doc/libkemdial-dev/examples
for example in c/host.c c/Makefile cpp/host.cpp cpp/CMakeLists.txt python/host.py pascal/host.pas \
               gtk/host.c gtk/Makefile qt/host.cpp qt/CMakeLists.txt node/host.js node/package.json \
               node/package-lock.json; do
    [ -f "$examples/$example" ] || e2e_fail "no example $example installed in $examples"
done
cp -r "$examples" "$work/src"

for example in cpp qt; do
    env -u CMAKE_PREFIX_PATH cmake -S "$work/src/$example" -B "$work/$example" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
    grep -qx "Kemdial_DIR:PATH=$libdir/cmake/Kemdial" "$work/$example/CMakeCache.txt" ||
        e2e_fail "find_package found another Kemdial: $(grep Kemdial_DIR "$work/$example/CMakeCache.txt")"
    cmake --build "$work/$example" >/dev/null
done

export PKG_CONFIG_PATH=$libdir/pkgconfig
[ "$(pkg-config --modversion kemdial)" = "$KEMDIAL_VERSION" ] || e2e_fail "pkg-config: kemdial $(pkg-config --modversion kemdial)"
cp -r "$work/src/c" "$work/src/c-rpath"
make -s -C "$work/src/c" >/dev/null
for example in c-rpath gtk; do
    make -s -C "$work/src/$example" LDFLAGS="-Wl,-rpath,$(pkg-config --variable=libdir kemdial)" >/dev/null
done
(cd "$work/src/pascal" && fpc -Fl"$libdir" -k-rpath="$libdir" host.pas >"$work/fpc.log") || e2e_fail "fpc: $(cat "$work/fpc.log")"
(cd "$work/src/node" && npm ci --offline --no-audit --no-fund >"$work/npm.log" 2>&1) ||
    e2e_fail "npm could not install koffi from its cache (scripts/setup fills it): $(cat "$work/npm.log")"
# The Windows zip's Pascal unit, which Debian's fpc cannot build for Windows: here for Linux, a
# host that uses it and calls through its type for GetProcAddress.
mkdir "$work/src/unit"
cp "$source_tree/win32/Kemdial.pas" "$work/src/unit/"
cat >"$work/src/unit/unit_host.pas" <<'PASCAL'
program unit_host;
uses Kemdial;
var
  show: TShowMyDialog;
begin
  show := @ShowMyDialog;
  WriteLn(AnsiString(show()));
end.
PASCAL
(cd "$work/src/unit" && fpc -Fl"$libdir" -k-rpath="$libdir" unit_host.pas >"$work/fpc.log") || e2e_fail "fpc, the unit: $(cat "$work/fpc.log")"

# Built against a prefix the loader does not search, and without an rpath, the C host does not
# start: the reason for the rpath note. Where the machine holds a libKemdial.so.1 of its own
# (the packages installed), the loader takes that one instead, never the prefix's.
system_library=$(/sbin/ldconfig -p | awk '$1 == "libKemdial.so.1" {print $NF; exit}')
if [ -n "$system_library" ]; then
    found=$(env -u LD_LIBRARY_PATH ldd "$work/src/c/host" | awk '$1 == "libKemdial.so.1" {print $3}')
    [ "$(readlink -f "$found")" = "$(readlink -f "$system_library")" ] \
        || e2e_fail "the C example without an rpath loads '$found', not the machine's $system_library"
    echo "installed: C example without an rpath: loads the machine's own $system_library"
else
    status=0
    env -u LD_LIBRARY_PATH "$work/src/c/host" >"$work/out" 2>"$work/out.err" || status=$?
    [ "$status" -eq 127 ] && grep -q 'libKemdial\.so\.1: cannot open shared object file' "$work/out.err" ||
        e2e_fail "the C example without an rpath: status $status: $(cat "$work/out.err")"
    echo "installed: C example without an rpath: status 127, $(cat "$work/out.err")"
fi

# run NAME OPERATE EXPECTED CMD...: CMD shows the window, OPERATE fills it (motherboard) or
# chooses the motherboard page and presses "Далее" at once (first page); CMD must print
# EXPECTED and a newline.
run() {
    local name=$1 operate=$2 expected=$3 window
    shift 3
    e2e_start "$work/out" env -u LD_LIBRARY_PATH "$@"
    window=$(e2e_wait_window_of "$e2e_pid")
    "operate_$operate" "$window" "installed_$name" >/dev/null
    e2e_wait_exit "$e2e_pid" 5
    [ "$e2e_status" -eq 0 ] || e2e_fail "$name: status $e2e_status: $(cat "$work/out.err")"
    printf '%s\n' "$expected" >"$work/expected"
    cmp -s "$work/out" "$work/expected" || e2e_fail "$name: printed $(od -An -c "$work/out" | head -n3)"
    echo "installed: $name example: $expected"
}
# Each prints the description in this UTF-8 locale: "или" and "®", Windows-1251 bytes in the
# library's text, arrive as UTF-8.
mother='PC Partner® или VTech Computers Systems Ltd. MS-6712 <P45>\Socket 775\DDRII-800\SATA\FDD\PCI-E\LAN\USB 2.0\ATX\Retail'
run C motherboard "$mother" "$work/src/c-rpath/host"
run C++ motherboard "$mother" "$work/cpp/host"
run Pascal motherboard "$mother" "$work/src/pascal/host"
run Pascal_unit first_page 'FDD\' "$work/src/unit/unit_host"
run Python motherboard "$mother" env PYTHONPATH="$prefix/lib/python3/dist-packages" python3 "$work/src/python/host.py"
run Node motherboard "$mother" env LD_LIBRARY_PATH="$libdir" node "$work/src/node/host.js"

# run_window NAME TITLE CMD...: CMD is a host with a window of its own titled TITLE, whose
# button, at the top, calls ShowMyDialog; that window is moved clear of the entry window's
# place. The button is clicked, and clicked again while the entry window is up, which must do
# nothing: a second call then would be refused (the library's line on stderr) and print what
# the open window holds. The host's close box, clicked then too, must not close its window
# under the open call. Once the entry window is filled, the host must have printed the
# description once, with its window still up and no line of the library's on stderr; that
# window closed, it ends.
run_window() {
    local name=$1 title=$2 host entry
    shift 2
    e2e_start "$work/out" env -u LD_LIBRARY_PATH "$@"
    host=$(e2e_wait_window "^$title\$")
    xdotool windowmove --sync "$host" 0 0 || e2e_fail "$name: its window could not be moved clear of the entry window"
    e2e_click "$host" 100 24
    entry=$(e2e_wait_window '^Квиндра - Копьютеры$')
    e2e_click "$host" 100 24
    e2e_click_close_box "$host" # once: the host must keep its window
    operate_motherboard "$entry" "installed_$name" >/dev/null
    wait_line "$mother"
    e2e_viewable "$host" || e2e_fail "$name: the host's window was closed during the call"
    e2e_wm_close "$host"
    e2e_wait_exit "$e2e_pid" 5
    [ "$e2e_status" -eq 0 ] || e2e_fail "$name: status $e2e_status: $(cat "$work/out.err")"
    expect_lines "$name" "$mother"
    ! grep -q '^Kemdial:' "$work/out.err" || e2e_fail "$name: a call was refused: $(cat "$work/out.err")"
    echo "installed: $name example: $mother, once"
}
run_window GTK 'Kemdial from GTK' "$work/src/gtk/host"
run_window Qt 'Kemdial from Qt' "$work/qt/host"

# The README's example, with the installed programs on PATH: a description is kept, and a
# window closed before a page was chosen leaves the file alone with status 1.
awk '/^```sh$/ {on = 1; next} on && /^```$/ {exit} on' "$source_tree/README.md" >"$work/example.sh"
grep -q kemprint "$work/example.sh" || e2e_fail "no shell example for kemprint in the README"
cd "$work"
for case in "operate_first_page 0" "e2e_close_box 1"; do
    read -r how expected <<<"$case"
    e2e_start "$work/out" env PATH="$prefix/bin:$PATH" sh "$work/example.sh"
    window=$(e2e_wait_window '^Квиндра - Копьютеры$')
    "$how" "$window"
    e2e_wait_exit "$e2e_pid" 5
    [ "$e2e_status" -eq "$expected" ] ||
        e2e_fail "README example, $how: status $e2e_status: $(cat "$work/out.err")"
    [ "$(cat "$work/parts.txt")" = 'FDD\' ] || e2e_fail "README example, $how: parts.txt holds $(cat "$work/parts.txt")"
    echo "installed: README example, $how: status $e2e_status, stderr: $(tail -n1 "$work/out.err")"
done
