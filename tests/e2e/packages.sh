#!/usr/bin/env bash
# The Debian packages as a user gets them: CPack makes the three from this build, lintian finds
# no error in them and no warning docs/design.md does not explain, their dependencies name the
# Qt runtime packages (found by shlibdeps) and each other, and unpacked into a scratch root
# (dpkg -x, which leaves the machine's package database alone) the development package builds
# a host that gets a description from the window, and the packaged kemprint runs.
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

# lintian's status tells a finding from a failure of its own (missing, crashed, killed): only a
# run that went through and found no error lets its warnings be read.
status=0
lintian --fail-on error --tag-display-limit 0 "$runtime" "$development" "$tools" \
    >"$work/lintian.txt" 2>"$work/lintian.err" || status=$?
case $status in
    0) ;;
    2) grep '^E: ' "$work/lintian.txt" >&2; e2e_fail "lintian reports errors (above)" ;;
    *) e2e_fail "lintian did not run through (status $status): $(cat "$work/lintian.err")" ;;
esac
while read -r tag; do
    grep -qF "\`$tag\`" "$source_tree/docs/design.md" || e2e_fail "lintian warns of $tag, which docs/design.md does not explain"
done < <(awk '/^W: / {print $3}' "$work/lintian.txt" | sort -u)
echo "packages: lintian: $(grep -c '^W: ' "$work/lintian.txt" || true) warnings, each explained in docs/design.md; no errors"

for deb in "$runtime" "$development" "$tools"; do
    dpkg -x "$deb" "$work/root"
done
pcdir=$(dirname "$(find "$work/root" -name kemdial.pc)")
# shellcheck disable=SC2046
cc -o "$work/host" "$source_tree/tests/c_host.c" $(PKG_CONFIG_PATH=$pcdir pkg-config --cflags --libs kemdial)
e2e_start "$work/out" env LD_LIBRARY_PATH="$(dirname "$pcdir")" "$work/host"
operate_first_page "$(e2e_wait_window_of "$e2e_pid")"
e2e_wait_exit "$e2e_pid" 5
[ "$e2e_status" -eq 0 ] && [ "$(cat "$work/out")" = 'FDD\' ] ||
    e2e_fail "the host built from the development package: status $e2e_status, printed '$(cat "$work/out")'"
echo "packages: a host built against libkemdial-dev printed FDD\\"

version=$("$work/root/usr/bin/kemprint" --version)
[ "$version" = "kemprint (Kemdial) $KEMDIAL_VERSION" ] || e2e_fail "the packaged kemprint says: $version"
for page in kemprint Kemrun; do
    [ -f "$work/root/usr/share/man/man1/$page.1.gz" ] || e2e_fail "no man page $page(1) in the packages"
done
echo "packages: the packaged kemprint runs, with its man page and Kemrun's"
