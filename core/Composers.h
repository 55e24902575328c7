#pragma once

#include <string>

namespace kemdial {

// What the composers read, as the controls hold it at the tick: each text in Windows-1251,
// verbatim, and each check box's checked state (a disabled box counts by its state too).
struct Fields {
    // The motherboard page.
    std::string cmbNameOfFirma, cmbModelMother, cmbChipset, cmbSocket;
    bool ckbDDR = false, ckbDDRII = false, ckbDDRIII = false;
    std::string edtMGz;
    bool ckbIDE = false, ckbIDERAID = false, ckbSATA = false, ckbSATARAID = false;
    bool ckbFDD = false, ckbAGP = false, ckbPCIE = false, ckbSound = false;
    std::string edSound;
    bool ckbLan = false, ckbWiFI = false, ckbUSB20 = false, ckb1394 = false, ckbIrDA = false;
    bool ckbAT = false, ckbATX = false, ckbBTX = false, ckbOEM = false, ckbRETAIL = false;

    // The processor page.
    std::string cmbLines, cmbModel, cmbPostavka, edchas, edCash, edFSB, cmbSocketCPU;
};

// The motherboard and the processor descriptions, rebuilt from nothing into result.
void obrabotka(const Fields &f, std::string &result);
void obrabotkaCPU(const Fields &f, std::string &result);

} // namespace kemdial
