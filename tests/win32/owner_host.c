/* A host with a main window and, beside it, a palette of its own (an unowned tool window), as an
   application with tool panels has. A key typed into the main window, which is active, makes the
   call; while the window is open a timer reports who owns it and whether it is the active
   window; after the call the host reports the active window, and the next key typed tells which
   window the keyboard reaches. Each report is a line on standard output:
     "owner: main", "active: dialog", "description: ...", "active after: main", "key after: main"
   ("palette", "none" or "other" where those are not so). */
#include <kemdial.h>

#include <windows.h>

#include <string.h>

static HWND main_window, palette;
static int reported_owner, reported_active;

static void say(const char *what, const char *value)
{
    DWORD written;
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    WriteFile(out, what, (DWORD)strlen(what), &written, NULL);
    WriteFile(out, ": ", 2, &written, NULL);
    WriteFile(out, value, (DWORD)strlen(value), &written, NULL);
    WriteFile(out, "\n", 1, &written, NULL);
}

static const char *name_of(HWND window, HWND dialog)
{
    if (window == NULL)
        return "none";
    if (window == main_window)
        return "main";
    if (window == palette)
        return "palette";
    return window == dialog ? "dialog" : "other";
}

static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CHAR:
        if (wParam == 'c') {
            SetTimer(main_window, 1, 50, NULL);
            say("description", ShowMyDialog());
            KillTimer(main_window, 1);
            say("active after", name_of(GetActiveWindow(), NULL));
        } else if (wParam == 'q') {
            say("key after", name_of(window, NULL));
            PostQuitMessage(0);
        }
        return 0;
    case WM_TIMER: {
        const HWND dialog = FindWindowW(L"TForm1", NULL);
        if (dialog != NULL && !reported_owner) {
            reported_owner = 1;
            say("owner", name_of(GetWindow(dialog, GW_OWNER), dialog));
        }
        if (dialog != NULL && !reported_active && GetActiveWindow() == dialog) {
            reported_active = 1;
            say("active", "dialog");
        }
        return 0;
    }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int main(void)
{
    WNDCLASSW windowClass = {0};
    windowClass.lpfnWndProc = window_proc;
    windowClass.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"OwnerHost";
    RegisterClassW(&windowClass);
    palette = CreateWindowExW(WS_EX_TOOLWINDOW, L"OwnerHost", L"Host palette", WS_CAPTION | WS_SYSMENU, 720, 40,
                              200, 300, NULL, NULL, NULL, NULL);
    main_window = CreateWindowExW(0, L"OwnerHost", L"Host main", WS_OVERLAPPEDWINDOW, 20, 20, 640, 480, NULL, NULL,
                                  NULL, NULL);
    ShowWindow(palette, SW_SHOWNOACTIVATE);
    ShowWindow(main_window, SW_SHOWNORMAL);
    SetForegroundWindow(main_window);
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
