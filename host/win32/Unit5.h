#pragma once

#include <windows.h>

// Kemrun's main window: shows the entry window while it is being created, and closes itself,
// ending the program, as soon as it becomes active.
class TForm5
{
public:
    // Creates the window; its creation shows the entry window, before it is ever visible.
    explicit TForm5(HINSTANCE instance);
    ~TForm5();

    void Show(int how);

    void FormCreate();
    void FormActivate();
    void Button1Click();

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    HFONT m_font = nullptr;
    bool m_activated = false;
};
