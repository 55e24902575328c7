#!/usr/bin/env bash
# The entry window operated from the keyboard alone (no pointer event at all), each in a fresh run
# of the plain C host (a first call):
# - Enter at once, then Alt+F4: the covered button, which holds the focus, gives its marker;
# - Tab to the motherboard picture, Enter, every kind of field filled by typing, Tab and Space,
#   Shift+Tab back to "Далее" and Enter: the whole description;
# - Tab twice to the processor picture, Space, the fields typed, Shift+Tab to "Далее", Space.
set -euo pipefail
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic titles
source "$(dirname "$0")/../common/xdo.sh"
host="$KEMDIAL_BUILD/tests/c_host"
work=$(mktemp -d)
trap 'e2e_stop_all; rm -rf "$work"' EXIT

# Starts the host, Russian digit grouping for the spin controls, and sets window to its dialog,
# active.
open_window() {
    e2e_start "$work/out" env -u LC_ALL LC_CTYPE=C.UTF-8 LC_NUMERIC=ru_RU.UTF-8 "$host"
    window=$(e2e_wait_window_of "$e2e_pid")
    e2e_wait_title "$window" "Квиндра - Копьютеры"
    e2e_activate "$window"
}

# expect WHAT BYTES: the host ended with status 0 and printed exactly BYTES (printf escapes).
expect() {
    e2e_wait_exit "$e2e_pid"
    [ "$e2e_status" -eq 0 ] || e2e_fail "$1: the host exited with $e2e_status"
    printf "$2" | cmp -s - "$work/out" || e2e_fail "$1: got $(od -c "$work/out" | head -n4)"
    echo "keyboard: $1: $(iconv -f CP1251 -t UTF-8 "$work/out")"
}

tabs() { # tabs N [KEY=Tab]
    local i
    for i in $(seq "$1"); do e2e_key "${2:-Tab}"; done
}

open_window
e2e_key Return
e2e_wm_close "$window"
expect "Enter at once" 'YYYYYYAAAAAHOOOOOOOOOOOO'

open_window
e2e_key Tab # Button1 to the motherboard picture
e2e_screenshot keyboard_chooser_focus >/dev/null
e2e_key Return
e2e_wait_title "$window" 'Системная плата'
e2e_type "PC P"          # cmbNameOfFirma, where choosing the page put the focus
e2e_key Tab; e2e_type P4 # cmbChipset
tabs 2; e2e_key space    # ckbAGP, ckbPCIE
tabs 2; e2e_key space    # ckbDDR, ckbDDRII
tabs 2; e2e_type "Socket 7" # ckbDDRIII, cmbSocket
tabs 3; e2e_key space    # edtMGz, ckbIDE, ckbSATA
tabs 5; e2e_key space    # ckbFDD, Button2, ckbAT, ckbBTX, ckbATX
tabs 2; e2e_key space    # ckbOEM, ckbRETAIL
tabs 3; e2e_key space    # ckbSound, edSound, ckbUSB20
tabs 2; e2e_key space    # ckb1394, ckbLan
tabs 5; e2e_type MS-6712 # ckbWiFI, ckbIrDA, ckbIDERAID, ckbSATARAID, cmbModelMother
sleep 0.3
e2e_screenshot keyboard_motherboard_page >/dev/null
tabs 15 shift+Tab        # back to Button2, "Далее"
e2e_key Return
expect "motherboard page" 'PC Partner\xae \xe8\xeb\xe8 VTech Computers Systems Ltd. MS-6712 <P45>\\Socket 775\\DDRII-800\\SATA\\FDD\\PCI-E\\LAN\\USB 2.0\\ATX\\Retail'

open_window
tabs 2 # Button1, the motherboard picture, the processor picture
e2e_key space
e2e_wait_title "$window" $'Проце\x63сор'
e2e_type "Socket 7"             # cmbSocketCPU
tabs 2; e2e_key ctrl+a; e2e_type 6 # Button4, edCash
tabs 2; e2e_type "Core 2 D"     # edFSB, cmbLines
tabs 2; e2e_type E8400          # edchas, cmbModel
e2e_key Tab; e2e_type B         # cmbPostavka
sleep 0.3
e2e_screenshot keyboard_processor_page >/dev/null
tabs 6 shift+Tab                # back to Button4, "Далее"
e2e_key space
expect "processor page" 'Core 2 Duo E8400 BOX/3\xa0000Mhz/6Mb/1\xa0333Mhz/Socket 775'
