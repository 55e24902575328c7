#!/usr/bin/env bash
# The Debian packages as a user gets them: CPack makes the four from this build, lintian finds
# no error in them and no warning the documentation does not explain, their dependencies name the
# Qt runtime packages (found by shlibdeps) and each other, the library recommends the window's
# font, the man pages and examples are where they belong, and unpacked into a scratch root
# (dpkg -x, which leaves the machine's package database alone) the development package's C
# example builds and gets a description from the window, as does the Python module, and the
# packaged kemprint runs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common/xdo.sh"
source "$here/operate.sh"
source_tree=$(dirname "$(dirname "$here")")
work=$(mktemp -d)
trap 'e2e_stop_all; rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic titles

cpack -G DEB --config "$KEMDIAL_BUILD/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" ||
    e2e_fail "cpack failed: $(cat "$work/cpack.log")"
runtime=$work/packages/libkemdial1_${KEMDIAL_VERSION}_amd64.deb
development=$work/packages/libkemdial-dev_${KEMDIAL_VERSION}_amd64.deb
tools=$work/packages/kemdial_${KEMDIAL_VERSION}_amd64.deb
python=$work/packages/python3-kemdial_${KEMDIAL_VERSION}_all.deb
for deb in "$runtime" "$development" "$tools" "$python"; do
    [ -f "$deb" ] || e2e_fail "cpack made no $(basename "$deb"): $(ls "$work/packages")"
done

# depends DEB PATTERN...: DEB's Depends field holds each pattern.
depends() {
    local deb=$1 field pattern
    field=$(dpkg-deb -f "$deb" Depends)
    shift
    for pattern in "$@"; do
        grep -Eq "(^|, )$pattern" <<<"$field" || e2e_fail "$(basename "$deb") does not depend on $pattern: $field"
    done
}
depends "$runtime" 'libqt6widgets6 \(>=' 'libqt6core6 \(>='
depends "$development" "libkemdial1 \\(= $KEMDIAL_VERSION\\)"
depends "$tools" "libkemdial1 \\(= $KEMDIAL_VERSION\\)" 'libqt6widgets6 \(>='
depends "$python" "libkemdial1 \\(= $KEMDIAL_VERSION\\)" 'python3'

# The library recommends the package that holds the window font's fallback face.
recommends=$(dpkg-deb -f "$runtime" Recommends)
font_package=$(fc-list ':family=DejaVu Sans Condensed' file | cut -d: -f1 | xargs -r dpkg -S | cut -d: -f1 | sort -u)
[ -n "$font_package" ] || e2e_fail "no installed package holds DejaVu Sans Condensed"
grep -Eq "(^|, )$font_package(\$|,| )" <<<"$recommends" ||
    e2e_fail "$(basename "$runtime") recommends '$recommends', not $font_package, which holds DejaVu Sans Condensed"
echo "packages: libkemdial1 recommends $recommends"

# holds DEB PATH...: DEB installs each PATH.
holds() {
    local deb=$1 path
    shift
    dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
    for path in "$@"; do
        grep -qx "./$path" "$work/contents" || e2e_fail "$(basename "$deb") does not install /$path"
    done
}
examples=usr/share/doc/libkemdial-dev/examples
holds "$development" usr/share/man/man3/kemdial.3.gz "$examples"/c/host.c "$examples"/c/Makefile \
    "$examples"/cpp/host.cpp "$examples"/cpp/CMakeLists.txt "$examples"/python/host.py "$examples"/pascal/host.pas \
    "$examples"/gtk/host.c "$examples"/qt/host.cpp "$examples"/node/host.js
holds "$tools" usr/share/man/man1/kemprint.1.gz usr/share/man/man1/Kemrun.1.gz
holds "$python" usr/lib/python3/dist-packages/kemdial.py
echo "packages: libkemdial-dev holds kemdial(3) and the examples, kemdial the man pages of both programs, python3-kemdial the module"

# lintian's status tells a finding from a failure of its own (missing, crashed, killed): only a
# run that went through and found no error lets its warnings be read.
status=0
lintian --fail-on error --tag-display-limit 0 "$runtime" "$development" "$tools" "$python" \
    >"$work/lintian.txt" 2>"$work/lintian.err" || status=$?
case $status in
    0) ;;
    2) grep '^E: ' "$work/lintian.txt" >&2; e2e_fail "lintian reports errors (above)" ;;
    *) e2e_fail "lintian did not run through (status $status): $(cat "$work/lintian.err")" ;;
esac
while read -r tag; do
    grep -qF "\`$tag\`" "$source_tree/README.md" "$source_tree"/docs/*.md ||
        e2e_fail "lintian warns of $tag, which neither the README nor docs/ explains"
done < <(awk '/^W: / {print $3}' "$work/lintian.txt" | sort -u)
echo "packages: lintian: $(grep -c '^W: ' "$work/lintian.txt" || true) warnings, each explained in the documentation; no errors"

for deb in "$runtime" "$development" "$tools" "$python"; do
    dpkg -x "$deb" "$work/root"
done
# The development package's C example, built with the package's pkg-config file, which names
# the folders under /usr plainly (here found under the scratch root, as a cross build's sysroot).
pcdir=$(dirname "$(find "$work/root" -name kemdial.pc)")
includedir=$(PKG_CONFIG_PATH=$pcdir pkg-config --variable=includedir kemdial)
[ "$includedir" = /usr/include ] || e2e_fail "the packaged kemdial.pc gives the header's folder as $includedir"
cp -r "$work/root/$examples/c" "$work/c"
PKG_CONFIG_PATH=$pcdir PKG_CONFIG_SYSROOT_DIR=$work/root make -s -C "$work/c" >/dev/null
e2e_start "$work/out" env LD_LIBRARY_PATH="$(dirname "$pcdir")" "$work/c/host"
operate_first_page "$(e2e_wait_window_of "$e2e_pid")"
e2e_wait_exit "$e2e_pid" 5
[ "$e2e_status" -eq 0 ] && [ "$(cat "$work/out")" = 'FDD\' ] ||
    e2e_fail "the C example built from the development package: status $e2e_status, printed '$(cat "$work/out")'"
echo "packages: libkemdial-dev's C example, built with its pkg-config file, printed FDD\\"

# The packaged module loads the library of the packages beside it, and returns a str.
e2e_start "$work/out" env PYTHONPATH="$work/root/usr/lib/python3/dist-packages" python3 "$work/root/$examples/python/host.py"
operate_first_page "$(e2e_wait_window_of "$e2e_pid")"
e2e_wait_exit "$e2e_pid" 5
[ "$e2e_status" -eq 0 ] && [ "$(cat "$work/out")" = 'FDD\' ] ||
    e2e_fail "the Python example with python3-kemdial: status $e2e_status, printed '$(cat "$work/out")': $(cat "$work/out.err")"
echo "packages: python3-kemdial's module, from the Python example, returned FDD\\"

version=$("$work/root/usr/bin/kemprint" --version)
[ "$version" = "kemprint (Kemdial) $KEMDIAL_VERSION" ] || e2e_fail "the packaged kemprint says: $version"
echo "packages: the packaged kemprint runs"
