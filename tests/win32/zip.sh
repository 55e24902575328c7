#!/usr/bin/env bash
# The Windows zip as a host developer gets it (cpack -G ZIP of the build into a scratch
# folder): its files; a C host built with the cross compiler ($CC) from the zip's kemdial.h and
# Kemdial.lib alone, run from the unpacked folder under wine, getting "FDD\" from the window;
# the zip's kemprint.exe --version; the readme's declarations.
set -euo pipefail
here=$(dirname "$0")
source "$here/../common/xdo.sh"
source "$here/wine.sh"
source "$here/operate.sh"
work=$(mktemp -d)
trap 'wine_stop; rm -rf "$work"' EXIT

arch=$(basename "$KEMDIAL_BUILD" | sed 's/^build-//')
name=kemdial-$KEMDIAL_VERSION-${arch}
cpack -G ZIP -B "$work/cpack" --config "$KEMDIAL_BUILD/CPackConfig.cmake" >/dev/null
[ -f "$work/cpack/$name.zip" ] || e2e_fail "cpack made $(ls "$work/cpack")"
(cd "$work" && unzip -q "cpack/$name.zip")
files=$(cd "$work/$name" && ls | LC_ALL=C sort | tr '\n' ' ')
[ "$files" = "Kemdial.def Kemdial.dll Kemdial.lib Kemrun.exe LICENSE.txt README.txt kemdial.h kemdial_version.h kemprint.exe " ] \
    || e2e_fail "$name.zip holds: $files"
echo "zip.sh: $name.zip holds $files"
grep -qF "function ShowMyDialog: PAnsiChar; cdecl; external 'Kemdial.dll';" "$work/$name/README.txt" \
    && grep -qF "const char *description = ShowMyDialog();" "$work/$name/README.txt" \
    || e2e_fail "the readme lacks the C and Pascal declarations"

cat >"$work/host.c" <<'C'
#include <kemdial.h>
#include <stdio.h>
#include <string.h>
int main(void)
{
    const char *description = ShowMyDialog();
    fwrite(description, 1, strlen(description), stdout);
    return 0;
}
C
"$CC" -o "$work/$name/host.exe" "$work/host.c" -I"$work/$name" -L"$work/$name" -lKemdial
wine_bin=$work/$name
wine_start "$work/out" host
window=$(wine_dialog)
e2e_until_title "$window" 'Системная плата' -- wine_click "$window" 96 80
next "$window"
e2e_wait_exit "$e2e_pid"
expect_bytes "a host built from the zip" "$work/out" 'FDD\\'
version=$(wine "$work/$name/kemprint.exe" --version | tr -d '\r')
[ "$version" = "kemprint (Kemdial) $KEMDIAL_VERSION" ] || e2e_fail "the zip's kemprint says: $version"
echo "zip.sh: the zip's kemprint.exe: $version"
