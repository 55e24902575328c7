#include "kemdial.h"

#include "Unit1.h"

#include <QApplication>

namespace {

// QApplication keeps references to these for its whole life.
int argc = 1;
char name[] = "Kemdial";
char *argv[] = {name, nullptr};

} // namespace

const char *ShowMyDialog(void)
{
    try {
        if (!QApplication::instance())
            new QApplication(argc, argv); // kept for the later calls of this process
        TForm1 window;
        Form1 = &window;
        window.ShowModal();
    } catch (...) {
        // Nothing may cross into a C caller; the description stays as it was last composed.
    }
    return ResultText.c_str();
}
