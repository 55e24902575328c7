#!/usr/bin/env bash
# The Debian packages as a user gets them: CPack makes the three from this build, lintian finds
# no error in them and no warning the documentation does not explain, their dependencies name the
# Qt runtime packages (found by shlibdeps) and each other, and unpacked into a scratch root
# (dpkg -x, which leaves the machine's package database alone) the development package's C
# example builds and gets a description from the window, and the packaged kemprint runs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xdo.sh"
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
for deb in "$runtime" "$development" "$tools"; do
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

lintian --tag-display-limit 0 "$runtime" "$development" "$tools" >"$work/lintian.txt" 2>/dev/null || true
if grep '^E: ' "$work/lintian.txt"; then
    e2e_fail "lintian reports errors"
fi
while read -r tag; do
    grep -qF "\`$tag\`" "$source_tree/README.md" "$source_tree"/docs/*.md ||
        e2e_fail "lintian warns of $tag, which neither the README nor docs/ explains"
done < <(awk '/^W: / {print $3}' "$work/lintian.txt" | sort -u)
echo "packages: lintian: $(grep -c '^W: ' "$work/lintian.txt" || true) warnings, each explained in the documentation; no errors"

for deb in "$runtime" "$development" "$tools"; do
    dpkg -x "$deb" "$work/root"
done
# The development package's examples; the C one is built with the package's pkg-config file.
examples=$work/root/usr/share/doc/libkemdial-dev/examples
for example in c/host.c c/Makefile cpp/host.cpp cpp/CMakeLists.txt python/host.py pascal/host.pas; do
    [ -f "$examples/$example" ] || e2e_fail "libkemdial-dev holds no example $example"
done
pcdir=$(dirname "$(find "$work/root" -name kemdial.pc)")
cp -r "$examples/c" "$work/c"
PKG_CONFIG_PATH=$pcdir make -s -C "$work/c" >/dev/null
e2e_start "$work/out" env LD_LIBRARY_PATH="$(dirname "$pcdir")" "$work/c/host"
operate_first_page "$(e2e_wait_window_of "$e2e_pid")"
e2e_wait_exit "$e2e_pid" 5
[ "$e2e_status" -eq 0 ] && [ "$(cat "$work/out")" = 'FDD\' ] ||
    e2e_fail "the C example built from the development package: status $e2e_status, printed '$(cat "$work/out")'"
echo "packages: libkemdial-dev holds the examples; its C one, built with its pkg-config file, printed FDD\\"

version=$("$work/root/usr/bin/kemprint" --version)
[ "$version" = "kemprint (Kemdial) $KEMDIAL_VERSION" ] || e2e_fail "the packaged kemprint says: $version"
for page in kemprint Kemrun; do
    [ -f "$work/root/usr/share/man/man1/$page.1.gz" ] || e2e_fail "no man page $page(1) in the packages"
done
echo "packages: the packaged kemprint runs, with its man page and Kemrun's"
