# Operates the entry window under wine as a person would, sourced after wine.sh: real clicks at
# the designed places of its controls (client coordinates; a chosen page lies at 0, 0) and real
# key presses. Each function leaves the window open unless it says otherwise.

# The worked examples of the two descriptions, as the operator builds them below.
mother_example='ASUS P5Q <P45>\\Socket 775\\DDRII-800\\SATA RAID\\FDD\\PCI-E\\Sound 8ch\\LAN\\USB 2.0\\ATX\\Retail'
cpu_example='Core 2 Duo E8400 BOX/3\xa0000Mhz/6Mb/1\xa0333Mhz/Socket 775'

# motherboard_by_mouse WINDOW: the motherboard worked example with the mouse: the picture, the
# maker completed from "ASU", the model typed, chipset and socket completed, DDRII (its preset
# gives 800), SATA RAID (which checks SATA), PCI-E, sound with UpDown2's up arrow clicked six
# times (2 to 8), LAN, USB 2.0, ATX and RETAIL; FDD is checked from the start.
motherboard_by_mouse() {
    local window=$1 box i
    e2e_until_title "$window" 'Системная плата' -- wine_click "$window" 96 80 # Image2
    wine_click "$window" 300 18 # cmbNameOfFirma
    e2e_type ASU
    wine_click "$window" 148 50 # cmbModelMother
    e2e_type P5Q
    wine_click "$window" 336 50 # cmbChipset
    e2e_type P45
    wine_click "$window" 492 50 # cmbSocket
    e2e_type "Socket 7"
    # ckbDDRII, ckbSATARAID (its box at the right), ckbPCIE, ckbSound, ckbLan, ckbUSB20,
    # ckbATX, ckbRETAIL
    for box in "151 82" "323 112" "191 147" "247 146" "151 179" "175 211" "191 244" "175 276"; do
        # shellcheck disable=SC2086
        wine_click "$window" $box
    done
    for i in 1 2 3 4 5 6; do
        wine_click "$window" 367 141 # UpDown2's up arrow
    done
    wine_away
    sleep 0.3 # a few refresh ticks, so the preview shows the last change
}

# processor_by_mouse WINDOW: the processor worked example with the mouse: the picture, the
# line completed from "Core 2 D", the model typed, UpDown4's up arrow clicked five times (cache
# 1 to 6), the supply completed from "B", the socket from "Socket 7".
processor_by_mouse() {
    local window=$1 i
    e2e_until_title "$window" $'Проце\x63сор' -- wine_click "$window" 272 81 # Image4
    wine_click "$window" 184 26 # cmbLines
    e2e_type "Core 2 D"
    wine_click "$window" 184 58 # cmbModel
    e2e_type E8400
    for i in 1 2 3 4 5; do
        wine_click "$window" 148 146 # UpDown4's up arrow
    done
    wine_away
    wine_click "$window" 128 218 # cmbPostavka
    e2e_type B
    wine_click "$window" 140 90 # cmbSocketCPU
    e2e_type "Socket 7"
    sleep 0.3
}

# next WINDOW: "Далее" on either page, by mouse.
next() {
    wine_click "$1" 496 268
}

tabs() { # tabs N [KEY=Tab]
    local i
    for i in $(seq "$1"); do e2e_key "${2:-Tab}"; done
}

# motherboard_by_keys WINDOW: the motherboard worked example from the keyboard alone, in the
# designed tab order, ending with Enter on "Далее": the covered button holds the focus at
# first, Tab goes to the picture, Enter chooses the page and puts the focus in the maker box.
motherboard_by_keys() {
    local window=$1
    e2e_key Tab Return
    e2e_wait_title "$window" 'Системная плата'
    e2e_type ASU              # cmbNameOfFirma
    e2e_key Tab; e2e_type P45 # cmbChipset
    tabs 2; e2e_key space     # ckbAGP, ckbPCIE
    tabs 2; e2e_key space     # ckbDDR, ckbDDRII
    tabs 2; e2e_type "Socket 7" # ckbDDRIII, cmbSocket
    tabs 8; e2e_key space     # edtMGz, ckbIDE, ckbSATA, ckbFDD, Button2, ckbAT, ckbBTX, ckbATX
    tabs 2; e2e_key space     # ckbOEM, ckbRETAIL
    e2e_key Tab space         # ckbSound
    e2e_key Tab; tabs 6 Up    # edSound, stepped from 2 to 8
    e2e_key Tab space         # ckbUSB20
    tabs 2; e2e_key space     # ckb1394, ckbLan
    tabs 4; e2e_key space     # ckbWiFI, ckbIrDA, ckbIDERAID, ckbSATARAID
    e2e_key Tab; e2e_type P5Q # cmbModelMother
    sleep 0.3
    tabs 15 shift+Tab         # back to Button2
    e2e_key Return
}

# processor_by_keys WINDOW: the processor worked example from the keyboard alone, ending with
# Space on "Далее": Tab twice to the processor picture, Space chooses the page.
processor_by_keys() {
    local window=$1
    tabs 2
    e2e_key space
    e2e_wait_title "$window" $'Проце\x63сор'
    e2e_type "Socket 7"          # cmbSocketCPU
    tabs 2; e2e_type 6           # Button4, edCash: Tab selects its text
    tabs 2; e2e_type "Core 2 D"  # edFSB, cmbLines
    tabs 2; e2e_type E8400       # edchas, cmbModel
    e2e_key Tab; e2e_type B      # cmbPostavka
    sleep 0.3
    tabs 6 shift+Tab             # back to Button4
    e2e_key space
}
