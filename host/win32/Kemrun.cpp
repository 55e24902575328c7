// Kemrun: the smallest windowed host of the dialog. Its main window shows the entry window
// while it is being created and ends the program at its first activation.
#include "Unit5.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    TForm5 Form5(instance); // its creation runs the dialog, before the window has ever been shown
    Form5.Show(show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) { // ends when Form5 is destroyed
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}
