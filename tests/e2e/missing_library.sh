#!/usr/bin/env bash
# The hosts import ShowMyDialog from the shared library: installed without it, neither starts,
# and the loader says why.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "missing_library: $*" >&2; exit 1; }

# An installed program carries no path into the build tree.
cmake --install "$KEMDIAL_BUILD" --prefix "$work" >/dev/null
lib=$(find "$work" -name 'libKemdial.so*' -print -quit)
[ -n "$lib" ] || fail "the install holds no libKemdial.so"
# With the library beside it, the installed kemprint runs its own code: --help prints.
LD_LIBRARY_PATH="$(dirname "$lib")" "$work/bin/kemprint" --help | grep -q '^Usage: kemprint' ||
    fail "the installed kemprint does not run even with the library"
find "$work" -name 'libKemdial.so*' -delete

# An installed program looks for the library only beside itself ($ORIGIN), never in the build
# tree or another absolute folder.
for program in Kemrun kemprint; do
    runpath=$(readelf -d "$work/bin/$program" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]/\2/p')
    for folder in ${runpath//:/ }; do
        [[ $folder == '$ORIGIN'* ]] || fail "$program looks for libraries in $folder"
    done
done

# Where the machine itself holds a libKemdial.so.1 (the packages installed), the loader finds
# that one, and the programs start; then they are shown to load that one, from none of their
# own folders, and the case without a library cannot be made here.
system_library=$(/sbin/ldconfig -p | awk '$1 == "libKemdial.so.1" {print $NF; exit}')
if [ -n "$system_library" ]; then
    for program in Kemrun kemprint; do
        found=$(env -u LD_LIBRARY_PATH ldd "$work/bin/$program" | awk '$1 == "libKemdial.so.1" {print $3}')
        [ "$(readlink -f "$found")" = "$(readlink -f "$system_library")" ] \
            || fail "$program loads '$found', not the machine's $system_library"
    done
    echo "missing_library: the machine's own $system_library is installed; both programs load it"
    exit 0
fi

# Without it, none of their code runs: not even kemprint's --help.
for command in Kemrun "kemprint --help"; do
    program=${command%% *}
    status=0
    # shellcheck disable=SC2086
    env -u LD_LIBRARY_PATH timeout 10 "$work/bin/"$command >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -ne 0 ] || fail "$program started without the library"
    [ "$status" -ne 124 ] || fail "$program was still running after 10 s without the library"
    grep -q 'libKemdial\.so.*cannot open shared object file' "$work/err" ||
        fail "$program: no loader error about libKemdial.so: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$program wrote to stdout: $(cat "$work/out")"
    echo "missing_library: $command: status $status, $(head -n1 "$work/err")"
done
