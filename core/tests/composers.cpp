// The two composers over field values as the controls hold them at a tick, byte for byte.
#include "core/Composers.h"
#include "Printable.h"

#include <doctest.h>

#include <string>
#include <utility>
#include <vector>

using namespace kemdial;
using kemdial::testing::printable;

namespace {

using Text = std::pair<std::string Fields::*, std::string>;

// Both pages as a new window holds them, the processor's spin edits grouped as they are once
// that page is shown; then the texts given, and exactly the boxes given checked.
Fields fields(const std::vector<Text> &texts, const std::vector<bool Fields::*> &checked)
{
    // Texts not named below stay empty, and an empty text contributes no piece except where a
    // checked box asks for it. The values set here are therefore the ones that show up in rows
    // that never mention them, such as the "1Mb" and the bus clock in most processor rows.
    Fields f;
    f.edtMGz = "0";
    f.edSound = "2";
    // The literal is split because a hex escape takes every hex digit that follows it: written in
    // one piece, "\xA0000" would be a single escape out of range. "\xA0" is the no-break space in
    // Windows-1251, so the value is the five bytes of "3 000" with that space. The expected texts
    // below are split for the same reason.
    f.edchas = "3\xA0" "000";
    f.edCash = "1";
    f.edFSB = "1\xA0" "333";
    // The given texts are applied after the defaults, so a row can replace one, or empty it with
    // "" to test what a cleared edit does.
    for (const auto &[member, text] : texts)
        f.*member = text;
    // Boxes are only ever set, never cleared, so a row that expects "FDD\" has to list ckbFDD
    // itself. The order within the list has no effect on the result.
    for (bool Fields::*box : checked)
        f.*box = true;
    return f;
}

// Selects the composer, not the fields: either one receives the values of both pages, which is
// what lets the "is not read" rows fill in the page that must be ignored.
enum class Page { Mother, CPU };

// One row: the complete input and the exact Windows-1251 bytes that must come out of it.
struct Case {
    const char *name;
    Page page;
    Fields fields;
    std::string expected;
};

} // namespace

// The rows pin the separators down as well as the pieces. On the motherboard page maker and model
// are each followed by a blank, the chipset stands in angle brackets, and pieces up to the form
// factor end in a backslash; OEM and Retail end in nothing, hence "OEMRetail" when both are
// checked. On the processor page line and model are followed by a blank, the supply and the
// numeric pieces by a slash, and the socket closes the text bare.
TEST_CASE("the composers build the description from the fields")
{
    using F = Fields;
    // Parentheses choose the constructor that takes a count and a character; braces would treat
    // the two values as a list of characters. The length shows that a composer passes a long field
    // on without cutting it.
    const std::string long300(300, 'a');
    // A numeric edit is treated differently on the two pages. A motherboard piece depends on its
    // check box, so an emptied frequency with ckbDDRII checked still gives "DDRII-\". A processor
    // piece depends on the text, so an emptied clock takes its "Mhz/" with it. Whatever is typed
    // is copied as it stands, even if it is no number.
    const Case cases[] = {
        {"mother: initial values", Page::Mother, fields({}, {&F::ckbFDD}), "FDD\\"},
        {"mother: worked example", Page::Mother,
         fields({{&F::cmbNameOfFirma, "ASUS"}, {&F::cmbModelMother, "P5Q"}, {&F::cmbChipset, "P45"},
                 {&F::cmbSocket, "Socket 775"}, {&F::edtMGz, "800"}, {&F::edSound, "8"}},
                {&F::ckbDDRII, &F::ckbSATA, &F::ckbSATARAID, &F::ckbFDD, &F::ckbPCIE, &F::ckbSound,
                 &F::ckbLan, &F::ckbUSB20, &F::ckbATX, &F::ckbRETAIL}),
         "ASUS P5Q <P45>\\Socket 775\\DDRII-800\\SATA RAID\\FDD\\PCI-E\\Sound 8ch\\LAN\\USB 2.0\\ATX\\"
         "Retail"},
        {"mother: every piece, in order", Page::Mother,
         fields({{&F::cmbNameOfFirma, "M"}, {&F::cmbModelMother, "X"}, {&F::cmbChipset, "C"},
                 {&F::cmbSocket, "S"}, {&F::edtMGz, "667"}},
                {&F::ckbDDR, &F::ckbDDRII, &F::ckbDDRIII, &F::ckbIDE, &F::ckbIDERAID, &F::ckbSATA,
                 &F::ckbSATARAID, &F::ckbFDD, &F::ckbAGP, &F::ckbPCIE, &F::ckbSound, &F::ckbLan,
                 &F::ckbWiFI, &F::ckbUSB20, &F::ckb1394, &F::ckbIrDA, &F::ckbAT, &F::ckbATX, &F::ckbBTX,
                 &F::ckbOEM, &F::ckbRETAIL}),
         "M X <C>\\S\\DDR667\\DDRII-667\\DDRIII-667\\IDE RAID\\SATA RAID\\FDD\\AGP\\PCI-E\\Sound 2ch\\"
         "LAN\\Wi-Fi\\USB 2.0\\FireWire(1394)\\IrDA\\AT\\ATX\\BTX\\OEMRetail"},
        {"mother: DDR and DDRIII share the frequency", Page::Mother,
         fields({{&F::edtMGz, "1000"}}, {&F::ckbDDR, &F::ckbDDRIII, &F::ckbFDD}), "DDR1000\\DDRIII-1000\\FDD\\"},
        {"mother: an emptied frequency or channel count keeps its piece", Page::Mother,
         fields({{&F::edtMGz, ""}, {&F::edSound, ""}}, {&F::ckbDDRII, &F::ckbSound}), "DDRII-\\Sound ch\\"},
        {"mother: IDE RAID over IDE", Page::Mother, fields({}, {&F::ckbIDE, &F::ckbIDERAID, &F::ckbFDD}),
         "IDE RAID\\FDD\\"},
        {"mother: SATA RAID over SATA", Page::Mother, fields({}, {&F::ckbSATA, &F::ckbSATARAID, &F::ckbFDD}),
         "SATA RAID\\FDD\\"},
        {"mother: a RAID box counts without its controller's", Page::Mother,
         fields({}, {&F::ckbIDERAID, &F::ckbSATARAID}), "IDE RAID\\SATA RAID\\"},
        {"mother: plain IDE and SATA", Page::Mother, fields({}, {&F::ckbIDE, &F::ckbSATA, &F::ckbFDD}),
         "IDE\\SATA\\FDD\\"},
        {"mother: maker entry with a trailing blank", Page::Mother,
         fields({{&F::cmbNameOfFirma, "Abit "}}, {&F::ckbFDD}), "Abit  FDD\\"},
        {"mother: a blank is a present text", Page::Mother, fields({{&F::cmbModelMother, " "}}, {&F::ckbFDD}),
         "  FDD\\"},
        {"mother: group heading used like an entry", Page::Mother,
         fields({{&F::cmbChipset, "--Intel--"}}, {&F::ckbFDD}), "<--Intel-->\\FDD\\"},
        {"mother: socket heading", Page::Mother, fields({{&F::cmbSocket, "---Intel---"}}, {&F::ckbFDD}),
         "---Intel---\\FDD\\"},
        {"mother: letters typed into the numeric edits", Page::Mother,
         fields({{&F::edtMGz, "abc"}, {&F::edSound, "7.1"}}, {&F::ckbDDR, &F::ckbFDD, &F::ckbSound}),
         "DDRabc\\FDD\\Sound 7.1ch\\"},
        {"mother: ampersands", Page::Mother,
         fields({{&F::cmbNameOfFirma, "A&B"}, {&F::cmbModelMother, "&&x&"}}, {&F::ckbFDD}), "A&B &&x& FDD\\"},
        {"mother: Cyrillic, and a letter the conversion made a ?", Page::Mother,
         fields({{&F::cmbModelMother, "\xCF\xEB\xE0\xF2\xE0?"}}, {&F::ckbFDD}), "\xCF\xEB\xE0\xF2\xE0? FDD\\"},
        {"mother: a long model", Page::Mother, fields({{&F::cmbModelMother, long300}}, {&F::ckbFDD}),
         long300 + " FDD\\"},
        {"mother: every field emptied", Page::Mother, fields({{&F::edtMGz, ""}, {&F::edSound, ""}}, {}), ""},
        {"mother: the processor page is not read", Page::Mother,
         fields({{&F::cmbLines, "Xeon"}, {&F::cmbModel, "E8400"}, {&F::cmbPostavka, "BOX"},
                 {&F::cmbSocketCPU, "Socket 775"}},
                {&F::ckbFDD}),
         "FDD\\"},

        {"cpu: initial values, grouped once the page is shown", Page::CPU, fields({}, {}),
         "3\xA0" "000Mhz/1Mb/1\xA0" "333Mhz/"},
        {"cpu: initial values before the page is shown", Page::CPU,
         fields({{&F::edchas, "3000"}, {&F::edFSB, "1333"}}, {}), "3000Mhz/1Mb/1333Mhz/"},
        {"cpu: worked example", Page::CPU,
         fields({{&F::cmbLines, "Core 2 Duo"}, {&F::cmbModel, "E8400"}, {&F::cmbPostavka, "BOX"},
                 {&F::edCash, "6"}, {&F::cmbSocketCPU, "Socket 775"}},
                {}),
         "Core 2 Duo E8400 BOX/3\xA0" "000Mhz/6Mb/1\xA0" "333Mhz/Socket 775"},
        {"cpu: letters typed into the numeric edits", Page::CPU,
         fields({{&F::edchas, "3.2GHz"}, {&F::edCash, "abc"}, {&F::edFSB, "x"}}, {}), "3.2GHzMhz/abcMb/xMhz/"},
        {"cpu: ampersands", Page::CPU, fields({{&F::cmbModel, "E&8400"}, {&F::cmbSocketCPU, "&"}}, {}),
         "E&8400 3\xA0" "000Mhz/1Mb/1\xA0" "333Mhz/&"},
        {"cpu: socket heading ends the description", Page::CPU, fields({{&F::cmbSocketCPU, "---Intel---"}}, {}),
         "3\xA0" "000Mhz/1Mb/1\xA0" "333Mhz/---Intel---"},
        {"cpu: a long frequency", Page::CPU, fields({{&F::edchas, long300}}, {}),
         long300 + "Mhz/1Mb/1\xA0" "333Mhz/"},
        // Each numeric piece hangs on its own edit alone.
        {"cpu: an emptied clock drops its piece alone", Page::CPU, fields({{&F::edchas, ""}}, {}),
         "1Mb/1\xA0" "333Mhz/"},
        {"cpu: an emptied cache drops its piece alone", Page::CPU, fields({{&F::edCash, ""}}, {}),
         "3\xA0" "000Mhz/1\xA0" "333Mhz/"},
        {"cpu: an emptied bus clock drops its piece alone", Page::CPU, fields({{&F::edFSB, ""}}, {}),
         "3\xA0" "000Mhz/1Mb/"},
        {"cpu: every field emptied", Page::CPU, fields({{&F::edchas, ""}, {&F::edCash, ""}, {&F::edFSB, ""}}, {}),
         ""},
        {"cpu: the motherboard page is not read", Page::CPU,
         fields({{&F::cmbNameOfFirma, "ASUS"}, {&F::cmbModelMother, "P5Q"}, {&F::cmbSocket, "Socket 775"}},
                {&F::ckbFDD, &F::ckbDDR, &F::ckbRETAIL}),
         "3\xA0" "000Mhz/1Mb/1\xA0" "333Mhz/"},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        // The description is rebuilt from nothing: what the string held before is gone.
        std::string result(400, 'x');
        // The 400 characters put in beforehand are more than the longest expected text, which has
        // 317, so a composer that appended or only overwrote the start would leave some of them to
        // be seen.
        if (c.page == Page::Mother)
            obrabotka(c.fields, result);
        else
            obrabotkaCPU(c.fields, result);
        // Comparing the printable forms keeps the failure message readable: a no-break space
        // appears as \xA0 and cannot be mistaken for an ordinary blank.
        CHECK(printable(result) == printable(c.expected));
    }
}
