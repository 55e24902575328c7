#!/usr/bin/env bash
# What the Windows build exports and imports, read with the cross toolchain's objdump ($OBJDUMP)
# from the build's bin folder ($KEMDIAL_BUILD/bin):
# - Kemdial.dll exports ShowMyDialog alone, by name and at ordinal 1;
# - it imports only the system's own DLLs, none of the compiler's (libgcc, libstdc++,
#   libwinpthread);
# - Kemrun.exe, kemprint.exe and the C host, bound at load time through Kemdial.lib, import
#   ShowMyDialog by name from Kemdial.dll, and beside it only system DLLs;
# - the DLL and both hosts ask for the Windows version they are compiled for
#   ($KEMDIAL_WINDOWS_VERSION), as the oldest system and subsystem they run on.
set -euo pipefail
bin=$KEMDIAL_BUILD/bin
fail() {
    echo "exports.sh: $*" >&2
    exit 1
}
system='^(kernel32|user32|gdi32|comctl32|shell32|ole32|oleaut32|windowscodecs|msvcrt)\.dll$'

# imports FILE: the DLLs FILE imports, in lower case, one a line.
imports() {
    "$OBJDUMP" -p "$1" | awk '/DLL Name:/ {print tolower($3)}'
}

listing=$("$OBJDUMP" -p "$bin/Kemdial.dll")
addresses=$(sed -n '/^Export Address Table -- Ordinal Base/,/^$/p' <<<"$listing")
names=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$listing" | grep -E '^\s*\[ *[0-9]+\]')
grep -q 'Ordinal Base 1$' <<<"$addresses" || fail "the ordinals do not start at 1: $addresses"
[ "$(grep -c '+base\[' <<<"$addresses")" -eq 1 ] && grep -q '+base\[   1\]' <<<"$addresses" \
    || fail "Kemdial.dll exports more than ordinal 1: $addresses"
[ "$(awk '{print $NF}' <<<"$names")" = ShowMyDialog ] || fail "Kemdial.dll exports by name: $names"
echo "exports.sh: Kemdial.dll exports ShowMyDialog alone, at ordinal 1"

dlls=$(imports "$bin/Kemdial.dll")
others=$(grep -Ev "$system" <<<"$dlls" || true)
[ -z "$others" ] || fail "Kemdial.dll imports DLLs not the system's: $others"
echo "exports.sh: Kemdial.dll imports $(tr '\n' ' ' <<<"$dlls")"

for program in Kemrun kemprint c_host; do
    listing=$("$OBJDUMP" -p "$bin/$program.exe")
    members=$(sed -n '/DLL Name: Kemdial.dll/,/^$/p' <<<"$listing" | awk 'NF == 3 && $1 ~ /^[0-9a-f]+$/ {print $3}')
    [ "$members" = ShowMyDialog ] || fail "$program.exe imports from Kemdial.dll: '$members'"
    others=$(imports "$bin/$program.exe" | grep -v '^kemdial\.dll$' | grep -Ev "$system" || true)
    [ -z "$others" ] || fail "$program.exe imports DLLs not the system's: $others"
    echo "exports.sh: $program.exe imports ShowMyDialog by name from Kemdial.dll, else $(imports "$bin/$program.exe" | grep -v '^kemdial\.dll$' | tr '\n' ' ')"
done

for program in Kemdial.dll Kemrun.exe kemprint.exe; do
    versions=$("$OBJDUMP" -p "$bin/$program" | awk '
        /^MajorOSystemVersion/ {os = $2} /^MinorOSystemVersion/ {os = os "." $2}
        /^MajorSubsystemVersion/ {sub_ = $2} /^MinorSubsystemVersion/ {sub_ = sub_ "." $2}
        END {print os, sub_}')
    [ "$versions" = "$KEMDIAL_WINDOWS_VERSION $KEMDIAL_WINDOWS_VERSION" ] \
        || fail "$program asks for Windows $versions (system, subsystem), not $KEMDIAL_WINDOWS_VERSION"
    echo "exports.sh: $program asks for Windows $KEMDIAL_WINDOWS_VERSION"
done
