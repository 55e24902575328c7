/*
 * Composes the one-line descriptions of a motherboard and of a processor from the form's fields.
 * Both functions empty the result, then append the parts in a fixed order, skipping a part whose
 * text is empty or whose box is unchecked. Most parts bring their own trailing separator, so that
 * no part needs to know whether another follows.
 */
#include "Composers.h"

namespace kemdial {

void obrabotka(const Fields &f, std::string &r)
{
    // Emptied before the fields are read, so r must not be one of the strings of f.
    r.clear();
    if (!f.cmbNameOfFirma.empty())
        r.append(f.cmbNameOfFirma).append(" ");
    if (!f.cmbModelMother.empty())
        r.append(f.cmbModelMother).append(" ");
    if (!f.cmbChipset.empty())
        r.append("<").append(f.cmbChipset).append(">\\");
    if (!f.cmbSocket.empty())
        r.append(f.cmbSocket).append("\\");
    if (f.ckbDDR)
        r.append("DDR").append(f.edtMGz).append("\\");
    if (f.ckbDDRII)
        r.append("DDRII-").append(f.edtMGz).append("\\");
    if (f.ckbDDRIII)
        r.append("DDRIII-").append(f.edtMGz).append("\\");
    // RAID takes precedence: with both boxes checked only "IDE RAID" is written, and likewise for
    // SATA below.
    if (f.ckbIDERAID)
        r.append("IDE RAID\\");
    else if (f.ckbIDE)
        r.append("IDE\\");
    if (f.ckbSATARAID)
        r.append("SATA RAID\\");
    else if (f.ckbSATA)
        r.append("SATA\\");
    if (f.ckbFDD)
        r.append("FDD\\");
    if (f.ckbAGP)
        r.append("AGP\\");
    if (f.ckbPCIE)
        r.append("PCI-E\\");
    if (f.ckbSound)
        r.append("Sound ").append(f.edSound).append("ch\\");
    if (f.ckbLan)
        r.append("LAN\\");
    if (f.ckbWiFI)
        r.append("Wi-Fi\\");
    if (f.ckbUSB20)
        r.append("USB 2.0\\");
    if (f.ckb1394)
        r.append("FireWire(1394)\\");
    if (f.ckbIrDA)
        r.append("IrDA\\");
    if (f.ckbAT)
        r.append("AT\\");
    if (f.ckbATX)
        r.append("ATX\\");
    if (f.ckbBTX)
        r.append("BTX\\");
    if (f.ckbOEM)
        r.append("OEM");
    if (f.ckbRETAIL)
        r.append("Retail");
}

void obrabotkaCPU(const Fields &f, std::string &r)
{
    r.clear();
    if (!f.cmbLines.empty())
        r.append(f.cmbLines).append(" ");
    if (!f.cmbModel.empty())
        r.append(f.cmbModel).append(" ");
    if (!f.cmbPostavka.empty())
        r.append(f.cmbPostavka).append("/");
    if (!f.edchas.empty())
        r.append(f.edchas).append("Mhz/");
    if (!f.edCash.empty())
        r.append(f.edCash).append("Mb/");
    if (!f.edFSB.empty())
        r.append(f.edFSB).append("Mhz/");
    // Needs no test: an empty socket adds nothing, and no separator follows it.
    r.append(f.cmbSocketCPU);
}

} // namespace kemdial
