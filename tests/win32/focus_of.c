/* Writes, in UTF-8 and on one line, the title of the foreground window and the text of the
 * window with the keyboard focus in its thread, tab-separated: where the system sends the next
 * key. A test waits on it before a key that must reach a given control: wine sends a key by
 * this, its own foreground and focus, whichever X window had the X focus. Empty fields where
 * there is no such window. */
#include <windows.h>
#include <stdio.h>

static void text(HWND window)
{
    wchar_t wide[256] = L"";
    char bytes[1024] = "";
    if (window)
        GetWindowTextW(window, wide, 256);
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, bytes, sizeof bytes, NULL, NULL);
    fputs(bytes, stdout);
}

int main(void)
{
    GUITHREADINFO info = {sizeof info};
    const HWND foreground = GetForegroundWindow();
    if (foreground && !GetGUIThreadInfo(GetWindowThreadProcessId(foreground, NULL), &info))
        info.hwndFocus = NULL;
    text(foreground);
    fputc('\t', stdout);
    text(info.hwndFocus);
    fputc('\n', stdout);
    return 0;
}
