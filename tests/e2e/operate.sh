# Operates the entry window as a person would: real clicks at the designed centres of its
# controls (client coordinates; a chosen page lies at 0, 0 of the client area) and real key
# presses. Sourced after xdo.sh, by the end-to-end tests and by scripts/run.

# operate_motherboard WINDOW SHOT: chooses the motherboard page, picks the maker
# "PC Partner® или VTech Computers Systems Ltd." by typing its first letters, types a model,
# completes a chipset and a socket, ticks DDRII, SATA, PCI-E, LAN, USB 2.0, ATX and RETAIL,
# saves a screenshot named SHOT (printing "screenshot: PATH"), and presses "Далее".
# The description it makes:
# PC Partner® или VTech Computers Systems Ltd. MS-6712 <P45>\Socket 775\DDRII-800\SATA\FDD\PCI-E\LAN\USB 2.0\ATX\Retail
operate_motherboard() {
    local window=$1 shot=$2 box
    e2e_activate "$window"
    # Image2, the motherboard picture
    e2e_until_title "$window" "Системная плата" -- e2e_click "$window" 96 80
    e2e_click "$window" 372 18 # cmbNameOfFirma
    e2e_type "PC P"
    e2e_click "$window" 148 50 # cmbModelMother
    e2e_type "MS-6712"
    e2e_click "$window" 336 50 # cmbChipset
    e2e_type "P4"
    e2e_click "$window" 492 50 # cmbSocket
    e2e_type "Socket 7"
    # ckbDDRII, ckbSATA, ckbPCIE, ckbLan, ckbUSB20, ckbATX, ckbRETAIL
    for box in "169 82" "268 112" "212 147" "164 179" "200 211" "204 244" "196 276"; do
        # shellcheck disable=SC2086
        e2e_click "$window" $box
    done
    sleep 0.3 # a few refresh ticks, so the preview shows the last change
    echo "screenshot: $(e2e_screenshot "$shot")"
    e2e_click "$window" 496 268 # Button2, "Далее"
}

# operate_processor WINDOW: chooses the processor page by its picture, completes the line
# "Core 2 Duo", types the model E8400, sets the cache to 6, completes the supply "BOX" and the
# socket "Socket 775", and presses "Далее". The clock and bus fields keep their initial values,
# digit-grouped as the locale's numbers are. The description it makes, with "_" for that
# grouping character:
# Core 2 Duo E8400 BOX/3_000Mhz/6Mb/1_333Mhz/Socket 775
operate_processor() {
    local window=$1
    e2e_activate "$window"
    # Image4, the processor picture
    e2e_until_title "$window" "Процеcсор" -- e2e_click "$window" 272 81
    e2e_click "$window" 184 26 # cmbLines
    e2e_type "Core 2 D"
    e2e_click "$window" 184 58 # cmbModel
    e2e_type "E8400"
    e2e_click "$window" 118 151 # edCash
    e2e_key ctrl+a
    e2e_type "6"
    e2e_click "$window" 128 218 # cmbPostavka
    e2e_type "B"
    e2e_click "$window" 140 90 # cmbSocketCPU
    e2e_type "Socket 7"
    sleep 0.3
    e2e_click "$window" 496 268 # Button4, "Далее"
}

# operate_first_page WINDOW: chooses the motherboard page by its picture and presses "Далее" at
# once. The description it makes is the page's initial one: FDD\
operate_first_page() {
    e2e_activate "$1"
    e2e_until_title "$1" "Системная плата" -- e2e_click "$1" 96 80 # Image2, the motherboard picture
    e2e_click "$1" 496 268 # Button2, "Далее"
}
