#include "Unit1.h"

#include "Module.h"
#include "Site.h"
#include "Text.h"
#include "core/Completion.h"

#include <commctrl.h>
#include <initguid.h> // the accessibility GUIDs, defined here: oleacc.dll itself is not imported
#include <oleacc.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <iterator>
#include <set>

using kemdial::Align;
using kemdial::Colour;
using kemdial::Control;
using kemdial::Effect;
using kemdial::Event;
using kemdial::Form1Controls;
using kemdial::Kind;
using kemdial::Refresh;
using kemdial::handlerOf;

TForm1 *Form1 = nullptr;

namespace {

const wchar_t *const FormClass = L"TForm1";
constexpr UINT_PTR TimerId = 1;
constexpr UINT_PTR PagesTimerId = 2; // a timer's message comes after every paint

COLORREF colorRef(const Colour &colour)
{
    switch (colour.source) {
    case Colour::BtnFace:
        return GetSysColor(COLOR_BTNFACE);
    case Colour::WindowText:
        return GetSysColor(COLOR_WINDOWTEXT);
    case Colour::Rgb:
        return RGB((colour.rgb >> 16) & 0xFF, (colour.rgb >> 8) & 0xFF, colour.rgb & 0xFF);
    case Colour::Unset:
        break;
    }
    return GetSysColor(COLOR_WINDOWTEXT);
}

bool inside(const Control &c, std::string_view ancestor)
{
    for (const Control *p = &c; p && !p->parent.empty(); p = kemdial::control(p->parent))
        if (p->parent == ancestor)
            return true;
    return false;
}

bool textControl(Kind kind)
{
    return kind == Kind::Button || kind == Kind::Label || kind == Kind::CheckBox || kind == Kind::Edit;
}

// The controls the window draws itself or that report presses (the Win32 static control draws
// text, and tells nothing of the mouse but a click), and those whose every change the window
// watches for.
bool subclassed(const Control &c)
{
    return c.kind == Kind::Picture || c.kind == Kind::Strip || c.kind == Kind::Link
           || (c.kind == Kind::Label && !c.events[0].handler.empty()) || c.kind == Kind::ComboBox
           || c.kind == Kind::CheckBox;
}

struct Disabled {
    HWND except;
    std::vector<HWND> windows;
};

BOOL CALLBACK disable(HWND window, LPARAM context)
{
    auto *disabled = reinterpret_cast<Disabled *>(context);
    if (window != disabled->except && IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        disabled->windows.push_back(window);
    }
    return TRUE;
}

int CALLBACK drawnAt(const LOGFONTW *, const TEXTMETRICW *drawn, DWORD type, LPARAM size)
{
    auto *wanted = reinterpret_cast<std::pair<LONG, bool> *>(size);
    wanted->second = wanted->second || ((type & RASTER_FONTTYPE) && drawn->tmHeight == wanted->first);
    return TRUE;
}

// The metrics of a font as the system realizes it, and the face it takes.
TEXTMETRICW realized(HFONT font, wchar_t (&face)[LF_FACESIZE])
{
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    GetTextFaceW(screen, LF_FACESIZE, face);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return metrics;
}

// Whether a realized font is drawn at its own size: a scalable one always, a bitmap one only at
// the sizes it was drawn in (the system stretches the others, with gaps between the letters).
bool ownSize(const wchar_t *face, const TEXTMETRICW &metrics)
{
    if (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE))
        return true;
    LOGFONTW wanted{};
    wanted.lfCharSet = metrics.tmCharSet;
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    std::pair<LONG, bool> size{metrics.tmHeight, false};
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, drawnAt, LPARAM(&size), 0);
    ReleaseDC(nullptr, screen);
    return size.second;
}

} // namespace

TForm1::TForm1()
    : m_refresh([this](bool run) { runTimer1(run); })
{
    const HDC screen = GetDC(nullptr);
    m_dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    m_grouping = userGrouping();

    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = formProc;
    form.hInstance = thisModule();
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    form.lpszClassName = FormClass;
    RegisterClassExW(&form);
    registerPanelClass();

    const std::vector<Control> &controls = Form1Controls();
    m_items.resize(controls.size());
    for (size_t i = 0; i < controls.size(); ++i)
        m_items[i].control = &controls[i];

    // The form was laid out for a window font 13 pixels high; the one it gets moves and sizes
    // everything by the same ratio.
    const Control &c = controls.front();
    Item &window = m_items.front();
    window.font = font(c);
    wchar_t face[LF_FACESIZE];
    m_textHeight = realized(window.font, face).tmHeight;

    // A tool window above the others, with a close box only and a size of its own; the designed
    // position is the frame's, the designed size the client area's. It is owned by the host's
    // window that is active, as a dialog is: it stays above it, and the system gives that window
    // the activation back when it closes. It is on the taskbar, where the operator finds it (a
    // console host has no window of its own there), and X window managers give the focus to a
    // new window only if it is not kept off the taskbar.
    m_owner = GetActiveWindow();
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = (c.toolWindow ? WS_EX_TOOLWINDOW : 0) | (c.stayOnTop ? WS_EX_TOPMOST : 0) | WS_EX_APPWINDOW;
    RECT frame{0, 0, scale(c.width), scale(c.height)};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    CreateWindowExW(exStyle, FormClass, wide(c.caption).c_str(), style, c.left, c.top,
                    frame.right - frame.left, frame.bottom - frame.top, m_owner, nullptr, thisModule(), this);
    window.window = m_window;
    window.fontColour = colorRef(kemdial::inheritedColour(c, &Control::fontColour));
    window.colour = colorRef(kemdial::inheritedColour(c, &Control::colour));
    SendMessageW(m_window, WM_SETFONT, WPARAM(window.font), FALSE);
    createChooser();
}

namespace {

// What nameForScreenReaders annotates.
const MSAAPROPID annotated[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, PROPID_ACC_ROLE};

} // namespace

TForm1::~TForm1()
{
    if (m_accessibility) {
        for (const Item &item : m_items)
            if (item.window && item.window != m_window)
                m_accessibility->ClearHwndProps(item.window, OBJID_CLIENT, CHILDID_SELF, annotated, std::size(annotated));
        m_accessibility->Release();
    }
    DestroyWindow(m_window);
    for (const Item &item : m_items)
        if (item.picture.bitmap)
            DeleteObject(item.picture.bitmap);
    for (const auto &[key, font] : m_fonts)
        DeleteObject(font);
    for (const auto &[colour, brush] : m_brushes)
        DeleteObject(brush);
    UnregisterClassW(FormClass, thisModule());
    unregisterPanelClass();
}

// The table's font at the screen's pixels per inch: its family where that has a size whose
// characters are within a pixel of the designed height so scaled, else the first scalable face
// the system has (not one it substitutes) that does, else its family all the same.
HFONT TForm1::font(const Control &c)
{
    const Control &setter = kemdial::fontOwner(c);
    const std::pair<int, bool> key{setter.fontHeight, setter.bold};
    HFONT &font = m_fonts[key];
    if (font)
        return font;
    const auto make = [&](std::u16string_view family) {
        return CreateFontW(MulDiv(setter.fontHeight, m_dpi, 96), 0, 0, 0, setter.bold ? FW_BOLD : FW_NORMAL, FALSE,
                           FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, wide(family).c_str());
    };
    std::vector<std::u16string_view> families{kemdial::FontFamily};
    families.insert(families.end(), std::begin(kemdial::ScalableFontFamilies), std::end(kemdial::ScalableFontFamilies));
    for (const std::u16string_view family : families) {
        const HFONT candidate = make(family);
        wchar_t face[LF_FACESIZE] = L"";
        const TEXTMETRICW metrics = realized(candidate, face);
        // The height asked for is negative: the characters' own, without internal leading.
        const int off = (metrics.tmHeight - metrics.tmInternalLeading) * 96 + setter.fontHeight * m_dpi;
        if (off <= 96 && off >= -96 && _wcsicmp(face, wide(family).c_str()) == 0 && ownSize(face, metrics)) {
            font = candidate;
            break;
        }
        DeleteObject(candidate);
    }
    if (!font)
        font = make(kemdial::FontFamily);
    return font;
}

HBRUSH TForm1::brush(COLORREF colour)
{
    HBRUSH &brush = m_brushes[colour];
    if (!brush)
        brush = CreateSolidBrush(colour);
    return brush;
}

// What the window shows when it opens: the chooser, and the covered button.
void TForm1::createChooser()
{
    for (size_t i = 1; i < m_items.size(); ++i)
        if (m_items[i].control->kind != Kind::Timer && kemdial::visibleAtFirst(*m_items[i].control))
            createControl(i);
    stackAll();

    // The covered button is first in the tab order and holds the focus when the window opens.
    m_focus = item(kemdial::tabChain().front()->name)->window;
    // Focus frames show from the start, as a window of this toolkit's shows them.
    SendMessageW(m_window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
}

// The rest of the window, the pages, once the chooser is painted (or before the operator's
// first key or click, or the window's closing, reaches it); then the creation reaction runs
// and the refresh starts.
void TForm1::createPages()
{
    if (m_pagesCreated)
        return;
    m_pagesCreated = true;
    KillTimer(m_window, PagesTimerId);
    for (size_t i = 1; i < m_items.size(); ++i)
        if (m_items[i].control->kind != Kind::Timer && !kemdial::visibleAtFirst(*m_items[i].control))
            createControl(i);
    stackAll();
    for (Item &item : m_items)
        if (item.control->text || item.control->isChecked)
            m_inputs[item.control->parent].push_back(&item);

    // The up-downs write their positions as plain digits at once, over the edits' stored texts.
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Control &c = *m_items[i].control;
        if (c.kind != Kind::UpDown)
            continue;
        m_upDowns.emplace(i, kemdial::UpDown(c.minimum, c.maximum, c.position));
        m_associates[item(c.associate)] = i;
        SendMessageW(m_items[i].window, UDM_SETRANGE32, WPARAM(c.minimum), LPARAM(c.maximum));
        writeUpDown(i);
    }

    nameForScreenReaders();
    react(handlerOf(Form1Controls().front(), Event::Create));
    m_refresh.start();
}

void TForm1::stackAll()
{
    std::set<std::string_view> parents;
    for (const Item &item : m_items)
        if (!item.control->parent.empty() && item.window)
            parents.insert(item.control->parent);
    for (const std::string_view parent : parents)
        stack(parent);
}

void TForm1::createControl(size_t index)
{
    Item &it = m_items[index];
    const Control &c = *it.control;
    const wchar_t *windowClass = L"STATIC";
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (c.visible ? WS_VISIBLE : 0);
    DWORD exStyle = 0;
    std::wstring text = textControl(c.kind) ? wide(c.caption) : std::wstring();
    int height = scale(c.height);
    // What a screen reader reads as the name of a picture or a page: the caption that goes with
    // it. Never drawn.
    if (const Control *caption = kemdial::control(c.namedBy))
        text = wide(caption->caption);
    switch (c.kind) {
    case Kind::Button:
        windowClass = L"BUTTON";
        style |= BS_PUSHBUTTON;
        break;
    case Kind::Panel:
        windowClass = PanelClass;
        style |= WS_CLIPCHILDREN;
        break;
    case Kind::Picture:
        style |= SS_NOTIFY;
        break;
    case Kind::Label:
        style |= c.align == Align::Centre ? SS_CENTER
                 : c.align == Align::Right ? SS_RIGHT
                 : c.wordWrap             ? SS_LEFT
                                          : SS_LEFTNOWORDWRAP;
        if (subclassed(c))
            style |= SS_NOTIFY;
        break;
    case Kind::Strip:
        style |= SS_NOPREFIX | SS_LEFTNOWORDWRAP;
        break;
    case Kind::Link:
        style |= SS_NOTIFY | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
        break;
    case Kind::ComboBox:
        windowClass = WC_COMBOBOXW;
        style |= CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL;
        // The window's height is the closed box's and its drop-down list's together.
        height += scale(kemdial::ComboVisibleItems * kemdial::ComboItemHeight + 2);
        break;
    case Kind::CheckBox:
        windowClass = L"BUTTON";
        style |= BS_AUTOCHECKBOX | (c.captionLeft ? BS_LEFTTEXT : 0);
        break;
    case Kind::Edit:
        windowClass = L"EDIT";
        style |= ES_AUTOHSCROLL;
        exStyle |= WS_EX_CLIENTEDGE;
        break;
    case Kind::UpDown:
        windowClass = UPDOWN_CLASSW;
        break;
    case Kind::Form:
    case Kind::Timer:
        return;
    }

    it.window = CreateWindowExW(exStyle, windowClass, text.c_str(), style, scale(c.left), scale(c.top),
                                scale(c.width), height, item(c.parent)->window,
                                reinterpret_cast<HMENU>(INT_PTR(FirstControlId + int(index))), thisModule(), nullptr);
    it.font = font(c);
    it.fontColour = colorRef(kemdial::inheritedColour(c, &Control::fontColour));
    it.colour = colorRef(kemdial::inheritedColour(c, &Control::colour));
    SendMessageW(it.window, WM_SETFONT, WPARAM(it.font), FALSE);
    if (subclassed(c))
        SetWindowSubclass(it.window, controlProc, index, DWORD_PTR(this));

    switch (c.kind) {
    case Kind::ComboBox: {
        // No field limits the length of its text.
        SendMessageW(it.window, CB_LIMITTEXT, 0, 0);
        SendMessageW(it.window, CB_INITSTORAGE, c.items.size, 0);
        for (const std::u16string_view entry : c.items)
            SendMessageW(it.window, CB_ADDSTRING, 0, LPARAM(wide(entry).c_str()));
        SendMessageW(it.window, CB_SETMINVISIBLE, kemdial::ComboVisibleItems, 0);
        // The closed box as high as designed: the system sizes it by its font, which at another
        // pixel density need not come out at the designed height scaled. Measured again after
        // each change: wine's field reports 2 pixels more than it was given.
        LRESULT field = SendMessageW(it.window, CB_GETITEMHEIGHT, WPARAM(-1), 0);
        for (int round = 0; round < 3; ++round) {
            RECT closed;
            GetWindowRect(it.window, &closed);
            const int difference = scale(c.height) - (closed.bottom - closed.top);
            if (difference == 0)
                break;
            field += difference;
            SendMessageW(it.window, CB_SETITEMHEIGHT, WPARAM(-1), field);
        }
        // Typing goes to the box's own edit, where completion follows each character.
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (GetComboBoxInfo(it.window, &info))
            SetWindowSubclass(info.hwndItem, controlProc, index, DWORD_PTR(this));
        break;
    }
    case Kind::CheckBox:
        SendMessageW(it.window, BM_SETCHECK, c.checked ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    case Kind::Edit:
        SendMessageW(it.window, EM_SETLIMITTEXT, 0, 0);
        break;
    case Kind::Picture:
        it.picture = loadPicture(c.picture, m_dpi, m_textHeight);
        break;
    case Kind::UpDown:
        // An up-down may take a scroll bar arrow's width whatever it was made with (wine's does).
        SetWindowPos(it.window, nullptr, 0, 0, scale(c.width), scale(c.height), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    default:
        break;
    }

    // A label of automatic size takes its caption's size, as its font draws it; a link shows the
    // site's name, growing to it about the centre of its designed place, within its page and the
    // window, and a name wider is cut.
    if (c.autoSize || c.kind == Kind::Link) {
        const HDC dc = GetDC(it.window);
        const HGDIOBJ old = SelectObject(dc, it.font);
        const auto extent = [dc, &c](const std::wstring &caption) {
            RECT r{0, 0, 0, 0};
            DrawTextW(dc, caption.c_str(), int(caption.size()), &r,
                      DT_CALCRECT | DT_SINGLELINE | (c.kind == Kind::Link ? DT_NOPREFIX : 0));
            return r;
        };
        // A page is a pixel wider than the window it is shown in at 0, 0.
        const int room = scale(std::min(kemdial::control(c.parent)->width, kemdial::control("Form1")->width));
        if (c.kind == Kind::Link) {
            text = fromCp1251(kemdial::fitCaption(site().caption, room, [&extent](std::string_view cut) {
                return int(extent(fromCp1251(cut)).right);
            }));
            SetWindowTextW(it.window, text.c_str());
        }
        const RECT r = extent(text);
        SelectObject(dc, old);
        ReleaseDC(it.window, dc);
        if (c.autoSize)
            SetWindowPos(it.window, nullptr, 0, 0, r.right, r.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        else if (r.right > scale(c.width))
            SetWindowPos(it.window, nullptr,
                         std::max(0, std::min(scale(c.left) + (scale(c.width) - int(r.right)) / 2, room - int(r.right))),
                         scale(c.top), r.right, scale(c.height), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The table's siblings lie in creation order, a later one above an earlier one; Win32 puts a
// new child below its older siblings, so the order is turned round. A screen reader names a
// field after the label just above it, so each caption goes directly above its field.
void TForm1::stack(std::string_view parent)
{
    std::vector<const Control *> order;
    for (const Control *c : kemdial::children(parent))
        if (c->kind != Kind::Timer)
            order.insert(order.begin(), c);
    for (const Control *c : kemdial::children(parent)) {
        if (c->buddy.empty())
            continue;
        order.erase(std::find(order.begin(), order.end(), c));
        const auto field = std::find_if(order.begin(), order.end(),
                                        [&](const Control *o) { return o->name == c->buddy; });
        order.insert(field, c);
    }
    for (const Control *c : order)
        if (const HWND window = item(c->name)->window)
            SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Names that a screen reader cannot find by itself: the boxes whose caption is not their name,
// the strips, and each field after its caption wherever the label above it is not enough (a
// combo box). Where the system has no annotation service, the stacking order above still names
// the edits.
void TForm1::nameForScreenReaders()
{
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void **>(&m_accessibility))))
        return;
    std::map<const Item *, std::u16string_view> names;
    for (const Item &it : m_items) {
        if (!it.control->buddy.empty())
            names[item(it.control->buddy)] = it.control->caption;
        if (!it.control->accessibleName.empty())
            names[&it] = it.control->accessibleName;
    }
    for (const auto &[it, name] : names)
        m_accessibility->SetHwndPropStr(it->window, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME, wide(name).c_str());
    // What the covered button is, and the roles of what oleacc calls a client: a panel is a
    // pane, a strip a status bar.
    for (const Item &it : m_items) {
        const Control &c = *it.control;
        if (!c.accessibleDescription.empty())
            m_accessibility->SetHwndPropStr(it.window, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                            wide(c.accessibleDescription).c_str());
        if (c.kind == Kind::Panel || c.kind == Kind::Strip) {
            VARIANT role{};
            role.vt = VT_I4;
            role.lVal = c.kind == Kind::Panel ? ROLE_SYSTEM_PANE : ROLE_SYSTEM_STATUSBAR;
            m_accessibility->SetHwndProp(it.window, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_ROLE, role);
        }
    }
}

TForm1::Item *TForm1::item(std::string_view name)
{
    const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const Item &i) { return i.control->name == name; });
    return it == m_items.end() ? nullptr : &*it;
}

// The control a window belongs to: itself, or the box whose edit it is.
TForm1::Item *TForm1::itemOf(HWND window)
{
    for (HWND w = window; w && w != m_window; w = GetParent(w)) {
        const int index = GetDlgCtrlID(w) - FirstControlId;
        if (index > 0 && size_t(index) < m_items.size() && m_items[size_t(index)].window == w)
            return &m_items[size_t(index)];
    }
    return nullptr;
}

LRESULT CALLBACK TForm1::formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *form = reinterpret_cast<TForm1 *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        form = static_cast<TForm1 *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        form->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(form));
    }
    return form ? form->handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TForm1::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (Item *it = lParam ? itemOf(reinterpret_cast<HWND>(lParam)) : nullptr)
            command(*it, HIWORD(wParam));
        return 0;
    case WM_NOTIFY: {
        const auto *header = reinterpret_cast<const NMHDR *>(lParam);
        Item *it = itemOf(header->hwndFrom);
        if (header->code == UDN_DELTAPOS && it && it->control->kind == Kind::UpDown) {
            // The position is the core's; the control's own is only set to follow it.
            step(size_t(it - m_items.data()), reinterpret_cast<const NMUPDOWN *>(lParam)->iDelta);
            return TRUE;
        }
        break;
    }
    case WM_CTLCOLORSTATIC:
        if (const Item *it = itemOf(reinterpret_cast<HWND>(lParam))) {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, it->fontColour);
            SetBkColor(dc, it->colour);
            return LRESULT(brush(it->colour));
        }
        break;
    case WM_TIMER:
        if (wParam == TimerId)
            Timer1Timer();
        else if (wParam == PagesTimerId)
            createPages();
        return 0;
    case WM_ACTIVATE:
        // The control that had the focus gets it back when the window is active again.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(m_window, focus))
                m_focus = focus;
        } else if (m_focus) {
            SetFocus(m_focus);
        }
        return 0;
    case WM_SETFOCUS:
        if (m_focus)
            SetFocus(m_focus);
        return 0;
    case WM_CLOSE: // the close box, Alt+F4: as "Далее"
        close();
        return 0;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

LRESULT CALLBACK TForm1::controlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR index,
                                     DWORD_PTR form)
{
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, controlProc, index);
    auto *self = reinterpret_cast<TForm1 *>(form);
    if (self->m_items[index].window != window) // the combo box's edit
        return self->handleEdit(self->m_items[index], window, message, wParam, lParam);
    return self->handleControl(self->m_items[index], message, wParam, lParam);
}

LRESULT TForm1::handleEdit(Item &combo, HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A box's edit tells the box of a change of its text, but not of one made by WM_SETTEXT.
    if (message == WM_SETTEXT)
        m_refresh.changed();
    const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
    // After each typed character other than Backspace, Tab and Escape.
    if (message == WM_CHAR && wParam >= 0x20 && wParam != 0x7F)
        complete(combo, edit);
    return result;
}

LRESULT TForm1::handleControl(Item &it, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Control &c = *it.control;
    if (c.kind == Kind::ComboBox || c.kind == Kind::CheckBox) {
        // Any change of what the composers read, whoever makes it: the operator's typing,
        // a paste, a handler, or a program such as a screen reader setting the text. A box's
        // edit tells the box of the changes it makes itself; a check box tells nothing of a
        // change by message.
        if ((c.kind == Kind::ComboBox && message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE)
            || (c.kind == Kind::CheckBox && message == BM_SETCHECK))
            m_refresh.changed();
        return DefSubclassProc(it.window, message, wParam, lParam);
    }
    switch (message) {
    case WM_SETCURSOR:
        if (c.handCursor) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    // Any button pressed on the label, wherever on it: its press colour.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        SetCapture(it.window);
        react(handlerOf(c, Event::MouseDown));
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        if (GetCapture() == it.window)
            ReleaseCapture();
        RECT r;
        GetClientRect(it.window, &r);
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (message == WM_LBUTTONUP && PtInRect(&r, p))
            react(handlerOf(c, Event::Click));
        react(handlerOf(c, Event::MouseUp));
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(it.window, nullptr, TRUE);
        break;
    case WM_ERASEBKGND:
        if (c.kind == Kind::Picture || c.kind == Kind::Strip)
            return 1; // all painted in WM_PAINT
        break;
    case WM_PAINT:
        if (c.kind == Kind::Picture || c.kind == Kind::Strip) {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(it.window, &paint);
            if (c.kind == Kind::Picture)
                paintPicture(it, dc);
            else
                paintStrip(it, dc);
            EndPaint(it.window, &paint);
            return 0;
        }
        if (c.kind == Kind::Link && GetFocus() == it.window) {
            // A static control draws no focus frame of its own.
            const LRESULT result = DefSubclassProc(it.window, message, wParam, lParam);
            const HDC dc = GetDC(it.window);
            RECT r;
            GetClientRect(it.window, &r);
            DrawFocusRect(dc, &r);
            ReleaseDC(it.window, dc);
            return result;
        }
        break;
    }
    return DefSubclassProc(it.window, message, wParam, lParam);
}

void TForm1::paintPicture(Item &it, HDC dc)
{
    RECT r;
    GetClientRect(it.window, &r);
    FillRect(dc, &r, brush(it.colour));
    if (it.picture.bitmap) {
        // At the top left, at its own size (on a denser screen, the one drawn twice as large).
        const HDC memory = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(memory, it.picture.bitmap);
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchBlt(dc, 0, 0, it.picture.shown.cx, it.picture.shown.cy, memory, 0, 0, it.picture.size.cx,
                   it.picture.size.cy, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    if (GetFocus() == it.window) {
        // The focus frame in the selection colour, two pixels wide, which a photograph's edge
        // does not swallow as it would a dotted line.
        const HBRUSH frame = GetSysColorBrush(COLOR_HIGHLIGHT);
        FrameRect(dc, &r, frame);
        InflateRect(&r, -1, -1);
        FrameRect(dc, &r, frame);
    }
}

// The strip's two lines, before and after its line break, in the window's font; no line wraps
// by itself, and what does not fit is cut off by the strip's edges.
void TForm1::paintStrip(Item &it, HDC dc)
{
    RECT r;
    GetClientRect(it.window, &r);
    FillRect(dc, &r, brush(it.colour));
    const HGDIOBJ old = SelectObject(dc, it.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, it.fontColour);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    for (int line = 0; line < 2; ++line) {
        RECT lineRect{0, line * metrics.tmHeight, r.right, (line + 1) * metrics.tmHeight};
        DrawTextW(dc, it.lines[line].c_str(), int(it.lines[line].size()), &lineRect,
                  DT_NOPREFIX | DT_SINGLELINE | DT_EXPANDTABS);
    }
    SelectObject(dc, old);
}

void TForm1::command(Item &it, int code)
{
    const Control &c = *it.control;
    switch (c.kind) {
    case Kind::Button:
        if (code == BN_CLICKED)
            react(handlerOf(c, Event::Click));
        break;
    case Kind::CheckBox:
        // The operator changed the box; a handler's change of it sends nothing, since the
        // core runs what follows from that itself.
        if (code == BN_CLICKED) {
            react(handlerOf(c, Event::Click), SendMessageW(it.window, BM_GETCHECK, 0, 0) == BST_CHECKED);
        }
        break;
    case Kind::Edit:
        if (code == EN_CHANGE) // for every change of its text, by the operator or by message
            m_refresh.changed();
        break;
    case Kind::ComboBox:
        if (code == CBN_DROPDOWN)
            widenList(it);
        break;
    default:
        break;
    }
}

// The drop-down list opens wide enough for its widest entry; the box keeps its size. Measured
// on opening only, since it measures every entry.
void TForm1::widenList(Item &combo)
{
    const HDC dc = GetDC(combo.window);
    const HGDIOBJ old = SelectObject(dc, combo.font);
    int width = 0;
    for (const std::u16string_view entry : combo.control->items) {
        const std::wstring text = wide(entry);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
        width = std::max(width, int(size.cx));
    }
    SelectObject(dc, old);
    ReleaseDC(combo.window, dc);
    // The list's frame and the room its rows leave at each side, and the scroll bar.
    width += 2 * GetSystemMetrics(SM_CXEDGE) + 4 * GetSystemMetrics(SM_CXBORDER);
    if (combo.control->items.size > size_t(kemdial::ComboVisibleItems))
        width += GetSystemMetrics(SM_CXVSCROLL);
    SendMessageW(combo.window, CB_SETDROPPEDWIDTH, WPARAM(width), 0);
}

// The keys the window handles itself, before the control with the focus sees them: Tab through
// the designed order, Enter and Space on what a click would press, the arrows of an edit that
// an up-down writes into. Enter and Escape do nothing elsewhere; an open drop-down list takes
// its own keys.
bool TForm1::keyboard(const MSG &message)
{
    if (message.message != WM_KEYDOWN || (message.hwnd != m_window && !IsChild(m_window, message.hwnd)))
        return false;
    Item *focus = itemOf(GetFocus());
    const Kind kind = focus ? focus->control->kind : Kind::Form;
    const bool dropped = kind == Kind::ComboBox && SendMessageW(focus->window, CB_GETDROPPEDSTATE, 0, 0);
    const bool repeated = (message.lParam & (1 << 30)) != 0;
    switch (message.wParam) {
    case VK_TAB:
        if (dropped)
            SendMessageW(focus->window, CB_SHOWDROPDOWN, FALSE, 0);
        moveFocus(focus, GetKeyState(VK_SHIFT) >= 0);
        return true;
    case VK_RETURN:
        if (dropped)
            return false;
        if (!repeated && (kind == Kind::Button || kind == Kind::Picture || kind == Kind::Link))
            click(*focus);
        return true;
    case VK_SPACE:
        if (kind != Kind::Picture && kind != Kind::Link)
            return false;
        if (!repeated)
            click(*focus);
        return true;
    case VK_ESCAPE:
        return !dropped;
    case VK_UP:
    case VK_DOWN:
        if (kind == Kind::Edit && m_associates.count(focus)) {
            step(m_associates[focus], message.wParam == VK_UP ? +1 : -1);
            return true;
        }
        return false;
    }
    return false;
}

bool TForm1::isStop(const Item &it) const
{
    // Once a page covers the chooser, its pictures are no stop any more.
    return IsWindowVisible(it.window) && IsWindowEnabled(it.window)
           && !(it.control->kind == Kind::Picture && m_pageShown);
}

void TForm1::moveFocus(const Item *from, bool forward)
{
    static const std::vector<const Control *> chain = kemdial::tabChain();
    const auto here = std::find_if(chain.begin(), chain.end(),
                                   [&](const Control *c) { return from && c == from->control; });
    const long long n = (long long)chain.size();
    long long at = here == chain.end() ? (forward ? -1 : 0) : here - chain.begin();
    for (long long k = 0; k < n; ++k) {
        at = ((forward ? at + 1 : at - 1) % n + n) % n;
        Item &next = *item(chain[size_t(at)]->name);
        if (!isStop(next))
            continue;
        SetFocus(next.window);
        // Tab into a field selects its text, so that typing replaces it.
        if (next.control->kind == Kind::Edit)
            SendMessageW(next.window, EM_SETSEL, 0, -1);
        else if (next.control->kind == Kind::ComboBox)
            SendMessageW(next.window, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        return;
    }
}

void TForm1::click(const Item &it)
{
    react(handlerOf(*it.control, Event::Click));
}

void TForm1::react(std::string_view handler, bool checked)
{
    const std::vector<Effect> effects = kemdial::react(handler, checked, [this](std::string_view box) {
        return SendMessageW(item(box)->window, BM_GETCHECK, 0, 0) == BST_CHECKED;
    });
    for (const Effect &effect : effects)
        apply(effect);
}

void TForm1::apply(const Effect &e)
{
    switch (e.action) {
    case Effect::Caption:
        if (Form1)
            SetWindowTextW(Form1->m_window, wide(e.text).c_str());
        break;
    case Effect::ShowPage:
        showPage(*item(e.target));
        break;
    case Effect::SetText:
        SetWindowTextW(item(e.target)->window, wide(e.text).c_str());
        break;
    case Effect::Check:
        SendMessageW(item(e.target)->window, BM_SETCHECK, e.flag ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    case Effect::Enable:
        EnableWindow(item(e.target)->window, e.flag);
        break;
    case Effect::FontColour: {
        Item &label = *item(e.target);
        label.fontColour = colorRef(e.colour);
        InvalidateRect(label.window, nullptr, TRUE);
        break;
    }
    case Effect::OpenSite:
        // The shell's answer is not looked at: with no program for the URL nothing happens.
        ShellExecuteA(m_window, "open", site().url.c_str(), nullptr, nullptr, SW_SHOW);
        break;
    case Effect::CloseWindow:
        if (Form1)
            Form1->close();
        break;
    case Effect::PageMode:
    case Effect::Result:
        break; // the core's own
    }
}

void TForm1::showPage(Item &page)
{
    SetWindowPos(page.window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_pageShown = true;
    // The page's up-downs write their positions grouped from now on.
    for (auto &[index, upDown] : m_upDowns)
        if (m_items[index].control->parent == page.control->name) {
            upDown.shown();
            writeUpDown(index);
        }
    // The operator can type into the page's first field at once.
    for (const Control *c : kemdial::tabChain()) {
        Item &stop = *item(c->name);
        if (inside(*c, page.control->name) && isStop(stop)) {
            SetFocus(stop.window);
            m_focus = stop.window;
            break;
        }
    }
}

void TForm1::step(size_t upDown, int delta)
{
    if (m_upDowns.at(upDown).step(delta))
        writeUpDown(upDown);
}

void TForm1::writeUpDown(size_t upDown)
{
    const kemdial::UpDown &position = m_upDowns.at(upDown);
    SetWindowTextW(item(m_items[upDown].control->associate)->window, wide(position.text(m_grouping)).c_str());
    SendMessageW(m_items[upDown].window, UDM_SETPOS32, 0, position.position());
    m_refresh.changed();
}

void TForm1::complete(Item &combo, HWND edit)
{
    // Only where the character went at the end: typing inside the text completes nothing.
    const std::wstring typed = windowText(edit);
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    if (end != typed.size())
        return;
    const auto completion = kemdial::complete(combo.control->items, utf16(typed));
    if (!completion)
        return;
    // The entry becomes the current item, which writes its own letters into the edit; the typed
    // ones are written back over them.
    SendMessageW(combo.window, CB_SETCURSEL, completion->index, 0);
    SetWindowTextW(edit, wide(completion->text).c_str());
    SendMessageW(edit, EM_SETSEL, completion->selectionStart, completion->text.size());
    m_refresh.changed();
}

void TForm1::close()
{
    if (m_closed)
        return;
    createPages();
    // One last refresh, so that what was typed within the last tick is not lost; no tick after.
    m_refresh.close();
    Timer1Timer();
    m_closed = true;
}

void TForm1::ShowModal()
{
    // As the toolkit's modal windows do: the thread's other windows take no input meanwhile.
    Disabled disabled{m_window, {}};
    EnumThreadWindows(GetCurrentThreadId(), disable, LPARAM(&disabled));
    ShowWindow(m_window, SW_SHOWNORMAL);
    SetForegroundWindow(m_window);
    SetTimer(m_window, PagesTimerId, USER_TIMER_MINIMUM, nullptr);

    bool quit = false;
    WPARAM quitCode = 0;
    MSG message;
    while (!m_closed) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The host is ending its loop: the window closes, and the loop learns it after us.
            quit = true;
            quitCode = message.wParam;
            close();
            break;
        }
        if (got < 0)
            break;
        if ((message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST)
            || (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST)
            || (message.message >= WM_NCMOUSEMOVE && message.message <= WM_NCMBUTTONDBLCLK))
            createPages();
        if (!keyboard(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // Enabled before the window goes, so that the host's window becomes the active one again.
    for (const HWND window : disabled.windows)
        EnableWindow(window, TRUE);
    ShowWindow(m_window, SW_HIDE);
    if (quit)
        PostQuitMessage(int(quitCode));
}

// The refresh says when Timer1 runs: only while something may change the composition.
void TForm1::runTimer1(bool run)
{
    for (const Item &item : m_items)
        if (item.control->kind == Kind::Timer) {
            if (run)
                SetTimer(m_window, TimerId, UINT(item.control->interval), nullptr);
            else
                KillTimer(m_window, TimerId);
        }
}

void TForm1::Timer1Timer()
{
    switch (m_refresh.tick(m_preview)) {
    case Refresh::ComposeMother:
        obrabotka();
        break;
    case Refresh::ComposeCPU:
        obrabotkaCPU();
        break;
    case Refresh::StripOnly:
        showPreview(*item(PageMode == "Mother" ? "Label14" : "Label29"));
        break;
    case Refresh::Nothing:
        break;
    }
}

// The page's controls as they are now, into what the composers read.
void TForm1::readFields(std::string_view page)
{
    for (const Item *it : m_inputs[page]) {
        const Control &c = *it->control;
        if (c.isChecked)
            m_fields.*(c.isChecked) = SendMessageW(it->window, BM_GETCHECK, 0, 0) == BST_CHECKED;
        else
            m_fields.*(c.text) = kemdial::toCp1251(utf16(windowText(it->window)));
    }
}

void TForm1::obrabotka()
{
    readFields("pnlMother");
    kemdial::obrabotka(m_fields, ResultText);
    m_refresh.composed();
    showPreview(*item("Label14"));
}

void TForm1::obrabotkaCPU()
{
    readFields("pnlCPU");
    kemdial::obrabotkaCPU(m_fields, ResultText);
    m_refresh.composed();
    showPreview(*item("Label29"));
}

// The strip is measured with the current window's font, and measured again only when the
// window measuring is not the one of the last time.
void TForm1::showPreview(Item &strip)
{
    const TForm1 *measurer = Form1 ? Form1 : this;
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
    const auto width = [&](std::string_view text) {
        if (!dc) {
            dc = GetDC(measurer->m_window);
            old = SelectObject(dc, measurer->m_items.front().font);
        }
        const std::wstring shown = fromCp1251(text);
        SIZE size{};
        GetTextExtentPoint32W(dc, shown.c_str(), int(shown.size()), &size);
        return int(size.cx);
    };
    RECT r;
    GetClientRect(strip.window, &r);
    const bool changed = m_preview.fit(ResultText, r.right, measurer != m_measurer, width);
    if (dc) {
        SelectObject(dc, old);
        ReleaseDC(measurer->m_window, dc);
    }
    m_measurer = measurer;
    if (!changed && m_stripShown == &strip)
        return;
    m_stripShown = &strip;
    const auto [first, second] = kemdial::stripLines(m_preview.text());
    strip.lines[0] = fromCp1251(first);
    strip.lines[1] = fromCp1251(second);
    // What a screen reader reads of it: the text it shows.
    SetWindowTextW(strip.window, fromCp1251(m_preview.text()).c_str());
    InvalidateRect(strip.window, nullptr, FALSE);
}
