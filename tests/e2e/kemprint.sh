#!/usr/bin/env bash
# The command-line host on a real X server, operated by real clicks and keys: the descriptions
# it writes, raw and converted to the locale's encoding, byte for byte.
set -euo pipefail
here=$(dirname "$0")
source "$here/../common/xdo.sh"
source "$here/operate.sh"
kemprint="$KEMDIAL_BUILD/host/kemprint"
work=$(mktemp -d)
trap 'e2e_stop_all; rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic titles

# run_kemprint OPERATE OUTPUT_LOCALE [ARG...]: runs kemprint with LC_CTYPE set to
# OUTPUT_LOCALE, lets OPERATE work the window, and leaves what kemprint wrote in $work/out.
# Qt takes its number format from LC_NUMERIC by name, installed or not: Russian, so the spin
# controls group digits with a no-break space.
run_kemprint() {
    local operate=$1 ctype=$2 window
    shift 2
    e2e_start "$work/out" env -u LC_ALL -u LANG LC_CTYPE="$ctype" LC_NUMERIC=ru_RU.UTF-8 \
        "$kemprint" "$@"
    window=$(e2e_wait_window_of "$e2e_pid")
    e2e_wait_title "$window" "Квиндра - Копьютеры"
    "$operate" "$window"
    e2e_wait_exit "$e2e_pid" 5
    [ "$e2e_status" -eq 0 ] || e2e_fail "kemprint $* exited with $e2e_status: $(cat "$work/out.err")"
}

# expect NAME EXPECTED: compares kemprint's output with EXPECTED (printf escapes) byte for byte.
expect() {
    printf "$2" >"$work/expected"
    if ! cmp -s "$work/expected" "$work/out"; then
        echo "expected:"; od -An -c "$work/expected"
        echo "written:"; od -An -c "$work/out"
        e2e_fail "$1: kemprint wrote another description"
    fi
    echo "kemprint: $1: $(od -An -tx1 "$work/out" | tr -d '\n' | cut -c1-60)... as expected"
}

motherboard() {
    operate_motherboard "$1" kemprint_motherboard
}
# ® is 0xAE and "или" 0xE8 0xEB 0xE8 in Windows-1251.
mother_tail=' MS-6712 <P45>\\Socket 775\\DDRII-800\\SATA\\FDD\\PCI-E\\LAN\\USB 2.0\\ATX\\Retail\n'
run_kemprint motherboard C.UTF-8 --raw
expect "motherboard, raw" "PC Partner\xae \xe8\xeb\xe8 VTech Computers Systems Ltd.$mother_tail"
run_kemprint motherboard C.UTF-8
expect "motherboard, UTF-8" "PC Partner\xc2\xae \xd0\xb8\xd0\xbb\xd0\xb8 VTech Computers Systems Ltd.$mother_tail"

# The grouping character of 3 000 and 1 333 is the no-break space: 0xA0 in Windows-1251, which
# ASCII cannot hold.
run_kemprint operate_processor C.UTF-8 --raw
expect "processor, raw" 'Core 2 Duo E8400 BOX/3\xa0000Mhz/6Mb/1\xa0333Mhz/Socket 775\n'
run_kemprint operate_processor C
expect "processor, ASCII" 'Core 2 Duo E8400 BOX/3?000Mhz/6Mb/1?333Mhz/Socket 775\n'
