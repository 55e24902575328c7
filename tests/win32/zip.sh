#!/usr/bin/env bash
# The Windows zip as a host developer gets it (cpack -G ZIP of the build into a scratch
# folder): its files; a C host built with the cross compiler ($CC) from the zip's kemdial.h and
# Kemdial.lib alone, run from the unpacked folder under wine, getting "FDD\" from the window;
# the same with a host built as Visual C++ builds one (tests/win32/msvc_host.c: clang in its
# MSVC mode with stdcall as the default convention, as /Gz gives, linked by lld-link, with
# /safeseh on x86 as Visual Studio links by default); the zip's kemprint.exe --version; the
# readme's declarations, encoding and line ends.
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
[ "$files" = "Kemdial.def Kemdial.dll Kemdial.lib Kemdial.pas Kemrun.exe LICENSE.txt README.txt kemdial.h kemdial_version.h kemprint.exe " ] \
    || e2e_fail "$name.zip holds: $files"
echo "zip.sh: $name.zip holds $files"
readme=$work/$name/README.txt
grep -qF "function ShowMyDialog: PAnsiChar; cdecl; external 'Kemdial.dll';" "$readme" \
    && grep -qF "const char *description = ShowMyDialog();" "$readme" \
    && grep -qF "typedef const char *(__cdecl *ShowMyDialogFunction)(void);" "$readme" \
    || e2e_fail "the readme lacks the C and Pascal declarations"
# Readable in any Notepad: UTF-8 that says so with its byte-order mark, and CR LF line ends; the
# Windows version it names is the one the binaries ask for (exports.sh).
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || e2e_fail "the readme has no byte-order mark"
[ "$(grep -c $'\r$' "$readme")" = "$(wc -l <"$readme")" ] || e2e_fail "the readme has lines not ended by CR LF"
grep -q "needs $KEMDIAL_WINDOWS_NAME or later" "$readme" || e2e_fail "the readme does not name $KEMDIAL_WINDOWS_NAME"
echo "zip.sh: README.txt: UTF-8 with a byte-order mark, CR LF, $KEMDIAL_WINDOWS_NAME or later"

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
# The MSVC-style host: its kernel32.lib made from a .def of the three functions it calls (the
# 32-bit names decorated as stdcall's are).
if [ "$arch" = win32 ]; then
    target=i686-pc-windows-msvc machine=i386 stack=(4 20 4) safeseh=/safeseh
    convention=(-Xclang -fdefault-calling-conv=stdcall)
else # x64 has one convention, which /Gz leaves as it is
    target=x86_64-pc-windows-msvc machine=i386:x86-64 stack=() safeseh= convention=()
fi
{
    echo 'LIBRARY kernel32.dll'
    echo EXPORTS
    i=0
    for function in GetStdHandle WriteFile ExitProcess; do
        echo "$function${stack[$i]:+@${stack[$i]}}"
        i=$((i + 1))
    done
} >"$work/kernel32.def"
"$DLLTOOL" -m "$machine" -k -d "$work/kernel32.def" -l "$work/kernel32.lib"
"$CLANG" --target="$target" "${convention[@]}" -I"$work/$name" \
    -c "$here/msvc_host.c" -o "$work/msvc_host.obj"
"$LLD_LINK" /nologo /entry:start /subsystem:console /nodefaultlib $safeseh /out:"$work/$name/msvc_host.exe" \
    "$work/msvc_host.obj" "$work/$name/Kemdial.lib" "$work/kernel32.lib"
echo "zip.sh: msvc_host.exe linked by lld-link $safeseh ${convention[*]}"
wine_start "$work/out" msvc_host
window=$(wine_dialog)
wine_click "$window" 96 80
e2e_wait_title "$window" 'Системная плата'
next "$window"
e2e_wait_exit "$e2e_pid"
expect_bytes "a host built in the MSVC way from the zip" "$work/out" 'FDD\\'

version=$(wine "$work/$name/kemprint.exe" --version | tr -d '\r')
[ "$version" = "kemprint (Kemdial) $KEMDIAL_VERSION" ] || e2e_fail "the zip's kemprint says: $version"
echo "zip.sh: the zip's kemprint.exe: $version"
