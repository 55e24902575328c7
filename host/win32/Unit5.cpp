/*
 * Turns window messages into calls on a TForm5. The constructor registers the class and passes its
 * own pointer to CreateWindowExW, and windowProc stores that pointer with the window so that later
 * messages find the object. Creation makes the font and the button, then runs the dialog through
 * FormCreate before the constructor returns. The first activation posts WM_CLOSE, whose default
 * handling destroys the window, and WM_DESTROY then posts the quit message that ends the caller's
 * message loop.
 */
#include "Unit5.h"

#include <kemdial.h>

namespace {

const wchar_t *const ClassName = L"TForm5";
constexpr int Button1Id = 100;

} // namespace

TForm5::TForm5(HINSTANCE instance)
{
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = windowProc;
    form.hInstance = instance;
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    form.lpszClassName = ClassName;
    RegisterClassExW(&form);
    // Left 192, top 115, 696 x 480 outside; Button1 at 216, 136, 89 x 41 in the client area.
    CreateWindowExW(0, ClassName, L"Form5", WS_OVERLAPPEDWINDOW, 192, 115, 696, 480, nullptr, nullptr,
                    instance, this);
}

TForm5::~TForm5()
{
    // WM_SETFONT leaves ownership of the font with the sender, so it is deleted here.
    if (m_font)
        DeleteObject(m_font);
}

void TForm5::Show(int how)
{
    ShowWindow(m_window, how);
    UpdateWindow(m_window);
}

void TForm5::FormCreate()
{
    ShowMyDialog();
}

void TForm5::FormActivate()
{
    // Posted, not sent: activation can arrive inside ShowWindow, and the window must outlive the
    // UpdateWindow call that follows in Show.
    PostMessageW(m_window, WM_CLOSE, 0, 0);
}

void TForm5::Button1Click()
{
    ShowMyDialog();
}

LRESULT CALLBACK TForm5::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_NCCREATE has stored it; an earlier message such as WM_GETMINMAXINFO goes to
    // DefWindowProcW without touching it.
    auto *form = reinterpret_cast<TForm5 *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_NCCREATE:
        form = static_cast<TForm5 *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        form->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(form));
        // Leaves the switch so that DefWindowProcW answers; a zero result here would abort the
        // creation.
        break;
    case WM_CREATE: {
        // A negative height asks for characters 11 units high, not counting internal leading.
        form->m_font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
        const HWND button = CreateWindowExW(0, L"BUTTON", L"Button1", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                            216, 136, 89, 41, window, HMENU(INT_PTR(Button1Id)),
                                            reinterpret_cast<CREATESTRUCTW *>(lParam)->hInstance, nullptr);
        SendMessageW(button, WM_SETFONT, WPARAM(form->m_font), FALSE);
        form->FormCreate();
        return 0;
    }
    case WM_ACTIVATE:
        // Only the first activation: closing the window is what ends the program.
        if (LOWORD(wParam) != WA_INACTIVE && !form->m_activated) {
            form->m_activated = true;
            form->FormActivate();
        }
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == Button1Id && HIWORD(wParam) == BN_CLICKED)
            form->Button1Click();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
