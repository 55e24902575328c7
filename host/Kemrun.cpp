// Kemrun: the smallest windowed host of the dialog. Its main window shows the entry window
// while it is being created and ends the program at its first activation.
#include "Unit5.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TForm5 Form5; // its creation runs the dialog, before the window has ever been shown
    Form5.show();
    return application.exec(); // ends when Form5, the only window, closes
}
