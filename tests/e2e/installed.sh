#!/usr/bin/env bash
# Kemdial as a host developer takes it: installed into a scratch prefix, which then moves
# elsewhere, and used from the installed files only. Three hosts are built or loaded there (a
# CMake project with find_package(Kemdial 1) and Kemdial::Kemdial, a cc build with
# pkg-config's flags, a Python ctypes host), each calls ShowMyDialog on this display and prints
# the description; then the README's shell example runs with the installed kemprint.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xdo.sh"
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

# The hosts' sources are copied out, so that nothing beside them is found by accident.
mkdir "$work/src"
cp "$tests/c_host.c" "$tests/installed/CMakeLists.txt" "$tests/installed/ctypes_host.py" "$work/src/"

env -u CMAKE_PREFIX_PATH cmake -S "$work/src" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
grep -qx "Kemdial_DIR:PATH=$libdir/cmake/Kemdial" "$work/cmake/CMakeCache.txt" ||
    e2e_fail "find_package found another Kemdial: $(grep Kemdial_DIR "$work/cmake/CMakeCache.txt")"
cmake --build "$work/cmake" >/dev/null

export PKG_CONFIG_PATH=$libdir/pkgconfig
[ "$(pkg-config --modversion kemdial)" = "$KEMDIAL_VERSION" ] || e2e_fail "pkg-config: kemdial $(pkg-config --modversion kemdial)"
# shellcheck disable=SC2046
cc -o "$work/pkg-config_host" "$work/src/c_host.c" $(pkg-config --cflags --libs kemdial)

# run NAME CMD...: CMD shows the window, the motherboard page is chosen and "Далее" pressed.
run() {
    local name=$1 window
    shift
    e2e_start "$work/out" "$@"
    window=$(e2e_wait_window_of "$e2e_pid")
    operate_first_page "$window"
    e2e_wait_exit "$e2e_pid" 5
    [ "$e2e_status" -eq 0 ] || e2e_fail "$name: status $e2e_status: $(cat "$work/out.err")"
    [ "$(cat "$work/out")" = 'FDD\' ] || e2e_fail "$name: printed '$(cat "$work/out")', not 'FDD\\'"
    echo "installed: $name: FDD\\"
}
run "CMake host" "$work/cmake/cmake_host"
run "pkg-config host" env LD_LIBRARY_PATH="$libdir" "$work/pkg-config_host"
run "Python ctypes host" python3 "$work/src/ctypes_host.py" "$library"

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
