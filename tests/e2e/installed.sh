#!/usr/bin/env bash
# Kemdial as a host developer takes it: installed into a scratch prefix, which then moves
# elsewhere, and used from the installed files only. The installed examples are built there (C
# with pkg-config, C++ with CMake, Pascal) or loaded (Python, ctypes), each calls ShowMyDialog
# on this display and prints the description; then the README's shell example runs with the
# installed kemprint.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common/xdo.sh"
source "$here/operate.sh"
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
# is found by accident, are built there as their comments say: C with make and pkg-config's flags
# (as it is, and with an rpath), C++ with find_package(Kemdial 1) and Kemdial::Kemdial, Pascal
# with fpc; Python loads the library through ctypes.
examples=$prefix/share/doc/libkemdial-dev/examples
for example in c/host.c c/Makefile cpp/host.cpp cpp/CMakeLists.txt python/host.py pascal/host.pas; do
    [ -f "$examples/$example" ] || e2e_fail "no example $example installed in $examples"
done
cp -r "$examples" "$work/src"

env -u CMAKE_PREFIX_PATH cmake -S "$work/src/cpp" -B "$work/cpp" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
grep -qx "Kemdial_DIR:PATH=$libdir/cmake/Kemdial" "$work/cpp/CMakeCache.txt" ||
    e2e_fail "find_package found another Kemdial: $(grep Kemdial_DIR "$work/cpp/CMakeCache.txt")"
cmake --build "$work/cpp" >/dev/null

export PKG_CONFIG_PATH=$libdir/pkgconfig
[ "$(pkg-config --modversion kemdial)" = "$KEMDIAL_VERSION" ] || e2e_fail "pkg-config: kemdial $(pkg-config --modversion kemdial)"
cp -r "$work/src/c" "$work/src/c-rpath"
make -s -C "$work/src/c" >/dev/null
make -s -C "$work/src/c-rpath" LDFLAGS="-Wl,-rpath,$(pkg-config --variable=libdir kemdial)" >/dev/null
(cd "$work/src/pascal" && fpc -Fl"$libdir" host.pas >"$work/fpc.log") || e2e_fail "fpc: $(cat "$work/fpc.log")"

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
run C first_page 'FDD\' "$work/src/c-rpath/host"
run C++ first_page 'FDD\' "$work/cpp/host"
run Pascal first_page 'FDD\' env LD_LIBRARY_PATH="$libdir" "$work/src/pascal/host"
# Cyrillic letters (the maker's "или") show the text decoded from Windows-1251.
run Python motherboard \
    'PC Partner® или VTech Computers Systems Ltd. MS-6712 <P45>\Socket 775\DDRII-800\SATA\FDD\PCI-E\LAN\USB 2.0\ATX\Retail' \
    env LD_LIBRARY_PATH="$libdir" python3 "$work/src/python/host.py"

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
