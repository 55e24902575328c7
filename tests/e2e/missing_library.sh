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
