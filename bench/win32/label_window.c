/* The smallest Win32 program that shows text: one label in the dialog's font, in a window of the
   dialog's size at its place. What kemprint.exe's start under wine is held against. */
#include <windows.h>

static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

int main(void)
{
    WNDCLASSW windowClass = {0};
    windowClass.lpfnWndProc = window_proc;
    windowClass.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"LabelWindow";
    RegisterClassW(&windowClass);
    RECT frame = {0, 0, 544, 355};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const HWND window = CreateWindowExW(0, L"LabelWindow", L"label_window", WS_OVERLAPPEDWINDOW, 222, 226,
                                        frame.right - frame.left, frame.bottom - frame.top, NULL, NULL, NULL, NULL);
    const HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    const HWND label = CreateWindowExW(0, L"STATIC", L"Системная плата", WS_CHILD | WS_VISIBLE, 16, 160, 161, 19,
                                       window, NULL, NULL, NULL);
    SendMessageW(label, WM_SETFONT, (WPARAM)font, FALSE);
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
