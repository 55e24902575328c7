// Looks at the entry window from inside the host's process while a call is open, as a screen
// reader or a toolkit's own tests do, and holds what it finds against the form's table:
// the window's frame and place; every control's parent, rectangle (within 2 pixels of the
// designed one, scaled by the core's rule: by the window font's text height), font (within a
// pixel of its designed height at the screen's pixels per inch, in the form's family or a
// scalable one) and colours; no label's text covered by a control above it; which control lies
// on top where controls overlap; the focus at opening and the tab order on each page; the
// names a screen reader gets; the up-downs' plain and grouped texts; the host's own window
// disabled during the call; a nested call refused; the strip holding the motherboard page's
// opening description. Prints one line per check and exits with the number of failed ones.
// Saves the window as it looks on the chooser and on each page as probe-<dpi>-<what>.bmp in
// the current folder.
#include "Controls.h" // FirstControlId
#include "core/Composers.h"
#include "core/Cp1251.h"
#include "core/Form.h"
#include "core/Preview.h"
#include "core/Site.h"
#include "core/SiteBuild.h"

#include <kemdial.h>

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using kemdial::Colour;
using kemdial::Control;
using kemdial::Form1Controls;
using kemdial::Kind;

namespace {

int failures = 0;
int dpi = 96;
int textHeight = kemdial::DesignedTextHeight; // the window font's, once the window is open
bool annotations = false; // whether the system annotates names for screen readers
const std::wstring longModel = L"Материнская плата с очень длинным названием модели, "
                               L"которое не помещается в одну строку полосы описания";

void check(bool ok, const char *format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::printf("%s ", ok ? "ok  " : "FAIL");
    std::vprintf(format, arguments);
    std::printf("\n");
    va_end(arguments);
    std::fflush(stdout);
    failures += ok ? 0 : 1;
}

std::string utf8(const std::wstring &text)
{
    std::string bytes(text.size() * 3 + 1, '\0');
    bytes.resize(size_t(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), bytes.data(),
                                            int(bytes.size()), nullptr, nullptr)));
    return bytes;
}

std::wstring wide(std::u16string_view text)
{
    return {text.begin(), text.end()};
}

std::wstring textOf(HWND window)
{
    wchar_t text[512] = L"";
    GetWindowTextW(window, text, 512);
    return text;
}

int scale(int designed)
{
    return kemdial::scaled(designed, textHeight);
}

size_t indexOf(std::string_view name)
{
    const std::vector<Control> &all = Form1Controls();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].name == name)
            return i;
    return all.size();
}

HWND dialog()
{
    return FindWindowW(L"TForm1", nullptr);
}

// The window's frame at its designed place on the screen.
bool framePlaced()
{
    RECT frame;
    GetWindowRect(dialog(), &frame);
    return frame.left == Form1Controls().front().left && frame.top == Form1Controls().front().top;
}

struct Search {
    int id;
    HWND found;
};

BOOL CALLBACK findId(HWND window, LPARAM search)
{
    auto *s = reinterpret_cast<Search *>(search);
    if (GetDlgCtrlID(window) != s->id)
        return TRUE;
    s->found = window;
    return FALSE;
}

HWND window(std::string_view name)
{
    const size_t index = indexOf(name);
    if (index == 0)
        return dialog();
    Search search{FirstControlId + int(index), nullptr};
    EnumChildWindows(dialog(), findId, LPARAM(&search));
    return search.found;
}

// The control a window is: its place in the table, from its id.
const Control *controlOf(HWND w)
{
    if (w == dialog())
        return &Form1Controls().front();
    const int index = GetDlgCtrlID(w) - FirstControlId;
    return index > 0 && size_t(index) < Form1Controls().size() ? &Form1Controls()[size_t(index)] : nullptr;
}

const Control *focused()
{
    HWND focus = GetFocus();
    wchar_t className[32] = L"";
    GetClassNameW(GetParent(focus), className, 32);
    if (std::wstring(className) == L"ComboBox")
        focus = GetParent(focus);
    return focus ? controlOf(focus) : nullptr;
}

RECT rectInParent(HWND w)
{
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT *>(&r), 2);
    return r;
}

bool within2(long a, long b)
{
    return a - b <= 2 && b - a <= 2;
}

COLORREF colorRef(const Colour &colour)
{
    if (colour.source == Colour::BtnFace)
        return GetSysColor(COLOR_BTNFACE);
    if (colour.source == Colour::WindowText)
        return GetSysColor(COLOR_WINDOWTEXT);
    return RGB((colour.rgb >> 16) & 0xFF, (colour.rgb >> 8) & 0xFF, colour.rgb & 0xFF);
}

// Where a click at a point of a parent's client area lands.
HWND hit(std::string_view parent, int x, int y)
{
    POINT p{scale(x), scale(y)};
    ClientToScreen(window(parent), &p);
    return WindowFromPoint(p);
}

std::wstring accessibleName(HWND w)
{
    IAccessible *accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(w, DWORD(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void **>(&accessible))))
        return L"(no object)";
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::wstring result;
    if (SUCCEEDED(accessible->get_accName(self, &name)) && name)
        result = name;
    SysFreeString(name);
    accessible->Release();
    return result;
}

void key(UINT virtualKey, bool shift = false)
{
    // The key as the window's own loop sees it, with the shift state it asks for.
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    PostMessageW(GetFocus(), WM_KEYDOWN, virtualKey, 1);
}

void releaseShift()
{
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
}

TEXTMETRICW metricsOf(HFONT font, wchar_t (&face)[LF_FACESIZE])
{
    TEXTMETRICW metrics{};
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    GetTextMetricsW(dc, &metrics);
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return metrics;
}

int CALLBACK addBitmapHeight(const LOGFONTW *, const TEXTMETRICW *drawn, DWORD type, LPARAM heights)
{
    if (type & RASTER_FONTTYPE)
        reinterpret_cast<std::vector<LONG> *>(heights)->push_back(drawn->tmHeight);
    return TRUE;
}

// The heights a bitmap face was drawn in, for a character set; none for a scalable face.
std::vector<LONG> bitmapHeights(const wchar_t *face, BYTE charset)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = charset;
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    std::vector<LONG> heights;
    const HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &wanted, addBitmapHeight, LPARAM(&heights), 0);
    ReleaseDC(nullptr, dc);
    return heights;
}

// The window as the screen shows it, caption and frame included, as a bitmap file.
void snapshot(const char *what)
{
    const HWND form = dialog();
    RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    RECT r;
    GetWindowRect(form, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    BITMAPINFOHEADER header{sizeof header, width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    const HDC source = GetWindowDC(form), copy = CreateCompatibleDC(source);
    const HBITMAP bitmap = CreateDIBSection(copy, reinterpret_cast<BITMAPINFO *>(&header), DIB_RGB_COLORS, &bits,
                                            nullptr, 0);
    const HGDIOBJ old = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, source, 0, 0, SRCCOPY);
    SelectObject(copy, old);
    const DWORD size = DWORD((width * 3 + 3) / 4 * 4 * height);
    BITMAPFILEHEADER file{0x4D42, DWORD(sizeof(BITMAPFILEHEADER) + sizeof header + size), 0, 0,
                          DWORD(sizeof(BITMAPFILEHEADER) + sizeof header)};
    const std::string name = "probe-" + std::to_string(dpi) + "-" + what + ".bmp";
    if (FILE *out = std::fopen(name.c_str(), "wb")) {
        std::fwrite(&file, sizeof file, 1, out);
        std::fwrite(&header, sizeof header, 1, out);
        std::fwrite(bits, 1, size, out);
        std::fclose(out);
    }
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(form, source);
    std::printf("probe: saved %s\n", name.c_str());
}

// A label's text is drawn whole: no control stacked above it among its siblings (a picture, a
// panel) lies over the rows and columns its characters take, internal leading left out.
void checkUncovered(const Control &control, HWND w, HFONT font)
{
    RECT client;
    GetClientRect(w, &client);
    const HDC dc = GetDC(w);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const std::wstring caption = wide(control.caption);
    RECT text{0, 0, client.right, 0};
    DrawTextW(dc, caption.c_str(), int(caption.size()), &text,
              DT_CALCRECT | (control.wordWrap ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    const long left = control.align == kemdial::Align::Centre ? (client.right - text.right) / 2
                      : control.align == kemdial::Align::Right ? client.right - text.right
                                                               : 0;
    RECT ink{left, metrics.tmInternalLeading, left + text.right, text.bottom};
    MapWindowPoints(w, nullptr, reinterpret_cast<POINT *>(&ink), 2);
    std::string over;
    for (HWND above = GetWindow(w, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        RECT r, both;
        GetWindowRect(above, &r);
        if ((GetWindowLongPtrW(above, GWL_STYLE) & WS_VISIBLE) && IntersectRect(&both, &r, &ink))
            over += std::string(controlOf(above) ? controlOf(above)->name : "?") + " ";
    }
    check(over.empty(), "%s's text is not covered%s%s", std::string(control.name).c_str(),
          over.empty() ? "" : " (by ", over.empty() ? "" : (over + ")").c_str());
}

// The window's frame, and every control's parent, rectangle, font and colours.
void checkLayout()
{
    const HWND form = dialog();
    const Control &c = Form1Controls().front();
    // Button1's is the window's font: it has none of its own.
    wchar_t face[LF_FACESIZE] = L"";
    textHeight = metricsOf(reinterpret_cast<HFONT>(SendMessageW(window("Button1"), WM_GETFONT, 0, 0)), face).tmHeight;
    std::printf("probe: the window font is %s, its text %d pixels high\n", utf8(face).c_str(), textHeight);
    check(textOf(form) == wide(c.caption), "the caption is \"%s\"", utf8(textOf(form)).c_str());
    const LONG_PTR style = GetWindowLongPtrW(form, GWL_STYLE), exStyle = GetWindowLongPtrW(form, GWL_EXSTYLE);
    check((exStyle & WS_EX_TOOLWINDOW) && (exStyle & WS_EX_TOPMOST), "a tool window that stays on top");
    check((style & WS_SYSMENU) && !(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)),
          "a close box only, and a fixed size");
    RECT frame, client;
    GetWindowRect(form, &frame);
    GetClientRect(form, &client);
    check(framePlaced(), "the frame at %ld, %ld", frame.left, frame.top);
    check(client.right == scale(c.width) && client.bottom == scale(c.height), "the client area %ld x %ld",
          client.right, client.bottom);

    const HDC screen = GetDC(form);
    for (const Control &control : Form1Controls()) {
        if (control.kind == Kind::Form || control.kind == Kind::Timer)
            continue;
        const std::string name(control.name);
        const HWND w = window(control.name);
        if (!w) {
            check(false, "%s exists", name.c_str());
            continue;
        }
        check(GetParent(w) == window(control.parent), "%s lies in %s", name.c_str(), std::string(control.parent).c_str());
        const RECT r = rectInParent(w);
        const long width = r.right - r.left, height = r.bottom - r.top;
        const HFONT font = reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0));
        bool sized = within2(width, scale(control.width)) && within2(height, scale(control.height));
        if (control.autoSize) {
            // As large as its caption in its font: the whole caption shows.
            const HGDIOBJ old = SelectObject(screen, font);
            RECT text{0, 0, 0, 0};
            const std::wstring caption = wide(control.caption);
            DrawTextW(screen, caption.c_str(), int(caption.size()), &text, DT_CALCRECT | DT_SINGLELINE);
            SelectObject(screen, old);
            sized = width == text.right && height == text.bottom;
        }
        // A link's width and left follow the site's caption: checkLinks holds them.
        if (control.kind == Kind::Link)
            sized = within2(height, scale(control.height)) && width >= scale(control.width) - 2;
        check((control.kind == Kind::Link || within2(r.left, scale(control.left))) && within2(r.top, scale(control.top))
                  && sized,
              "%s at %ld, %ld, %ld x %ld (designed %d, %d, %d x %d%s)", name.c_str(), r.left, r.top, width, height,
              control.left, control.top, control.width, control.height, control.autoSize ? ", its caption's size" : "");

        LOGFONTW logFont{};
        GetObjectW(font, sizeof logFont, &logFont);
        const Control &setter = kemdial::fontOwner(control);
        if (control.kind != Kind::Panel && control.kind != Kind::UpDown) { // they draw no text
            // Characters as high as designed at this many pixels per inch, within a pixel, in
            // the form's family or, where that has no such size, a scalable face.
            wchar_t realized[LF_FACESIZE] = L"";
            const TEXTMETRICW metrics = metricsOf(font, realized);
            const double wanted = -setter.fontHeight * dpi / 96.0;
            const long characters = metrics.tmHeight - metrics.tmInternalLeading;
            bool family = std::wstring(realized) == wide(kemdial::FontFamily);
            for (const std::u16string_view scalable : kemdial::ScalableFontFamilies)
                family = family || std::wstring(realized) == wide(scalable);
            // A bitmap face only at a height it was drawn in, not stretched to another.
            const std::vector<LONG> drawn = bitmapHeights(realized, metrics.tmCharSet);
            const bool ownSize = drawn.empty() || std::count(drawn.begin(), drawn.end(), metrics.tmHeight);
            check(family && ownSize && characters - wanted <= 1 && wanted - characters <= 1
                      && (metrics.tmWeight >= FW_BOLD) == setter.bold,
                  "%s's font: %s%s, characters %ld high (designed %d at %d pixels per inch: %.2f), weight %ld",
                  name.c_str(), utf8(realized).c_str(), ownSize ? "" : " stretched", characters,
                  -setter.fontHeight, dpi, wanted, metrics.tmWeight);
        }
        if (control.kind == Kind::Label && !control.caption.empty())
            checkUncovered(control, w, font);

        if (control.kind == Kind::Label || control.kind == Kind::Link || control.kind == Kind::Strip
            || control.kind == Kind::CheckBox) {
            // What the control is told to draw with, by the window it lies in.
            const HDC dc = GetDC(w);
            SendMessageW(GetParent(w), WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(w));
            const COLORREF text = GetTextColor(dc), back = GetBkColor(dc);
            ReleaseDC(w, dc);
            const COLORREF expectedText = colorRef(kemdial::inheritedColour(control, &Control::fontColour));
            const COLORREF expectedBack = colorRef(kemdial::inheritedColour(control, &Control::colour));
            check(text == expectedText && back == expectedBack, "%s's colours: %06lx on %06lx", name.c_str(),
                  text, back);
        }
    }
    ReleaseDC(form, screen);

    // A closed combo box is as high as designed, to the pixel: its list only drops down below,
    // showing 8 entries at a time (which only the common controls of version 6 know of).
    for (const Control &control : Form1Controls())
        if (control.kind == Kind::ComboBox) {
            RECT r;
            GetWindowRect(window(control.name), &r);
            const LRESULT shown = SendMessageW(window(control.name), CB_GETMINVISIBLE, 0, 0);
            const long field = long(SendMessageW(window(control.name), CB_GETITEMHEIGHT, WPARAM(-1), 0));
            check(r.bottom - r.top == scale(control.height) && shown == kemdial::ComboVisibleItems,
                  "%s closed is %ld high (designed %d), its field %ld, its list shows %ld entries",
                  std::string(control.name).c_str(), r.bottom - r.top, scale(control.height), field, long(shown));
        }
}

// The links show the site's caption (KEMDIAL_SITE_URL's where the probe is given one): whole
// where it fits in the window, else cut in the middle about "...", keeping its start and its end;
// each lies within its page and the window's client area, as wide as its text draws.
void checkLinks()
{
    char given[4096] = "";
    GetEnvironmentVariableA("KEMDIAL_SITE_URL", given, sizeof given);
    const std::string caption = kemdial::chooseSite(given, "", "", KEMDIAL_SITE_URL).site.caption;
    RECT client;
    GetClientRect(dialog(), &client);
    for (const char *name : {"Label16", "Label31"}) {
        const HWND link = window(name);
        const std::string shown = utf8(textOf(link));
        const HDC dc = GetDC(link);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(link, WM_GETFONT, 0, 0)));
        const auto extent = [dc](const std::string &text) {
            const std::wstring drawn(text.begin(), text.end()); // ASCII
            RECT r{0, 0, 0, 0};
            DrawTextW(dc, drawn.c_str(), int(drawn.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            return r.right;
        };
        const long shownWidth = extent(shown), wholeWidth = extent(caption);
        SelectObject(dc, old);
        ReleaseDC(link, dc);
        RECT page;
        GetClientRect(GetParent(link), &page);
        const long room = std::min(page.right, client.right);
        const size_t dots = shown.find("...");
        const bool whole = shown == caption && wholeWidth <= room;
        const bool cut = wholeWidth > room && dots != std::string::npos && shown.size() < caption.size()
                         && caption.compare(0, dots, shown, 0, dots) == 0
                         && caption.compare(caption.size() - (shown.size() - dots - 3), std::string::npos, shown,
                                            dots + 3) == 0;
        check(whole || cut, "%s shows \"%s\" for %s (%ld pixels wide, room for %ld)", name, shown.c_str(),
              caption.c_str(), wholeWidth, room);
        const RECT r = rectInParent(link);
        check(r.left >= 0 && r.right <= room && r.right - r.left >= shownWidth,
              "%s lies from %ld to %ld, in 0 to %ld, its text %ld wide", name, r.left, r.right, room, shownWidth);
    }
}

// The chooser as it opens: what lies on top, the pictures, the links, the up-downs, the focus,
// the names for screen readers.
void checkChooser()
{
    check(!IsWindowVisible(window("pnlMother")) && !IsWindowVisible(window("pnlCPU")), "both pages hidden");
    check(hit("Form1", 508, 324) == window("Panel1"), "Panel1 covers Button1");
    check(hit("Panel1", 270, 152) == window("Image4"), "Image4 lies over Label34's top rows");
    check(hit("Panel1", 270, 160) == window("Label34"), "Label34 below the picture");
    check(hit("Panel1", 90, 152) == window("Label2"), "Label2 lies over Image2");
    check(focused() == kemdial::control("Button1"), "Button1 holds the focus");

    // Drawn at the top left at its own size, and not one colour: the decoded photograph.
    for (const char *name : {"Image2", "Image4"}) {
        const HWND picture = window(name);
        UpdateWindow(picture);
        const HDC dc = GetDC(picture);
        const COLORREF first = GetPixel(dc, scale(10), scale(10));
        bool varied = false;
        for (int y = 0; y < 140 && !varied; y += 7)
            for (int x = 0; x < 160 && !varied; x += 7)
                varied = GetPixel(dc, scale(x), scale(y)) != first;
        const COLORREF outside = GetPixel(dc, scale(160), scale(5));
        ReleaseDC(picture, dc);
        check(varied && outside == GetSysColor(COLOR_BTNFACE), "%s shows its photograph at the top left", name);
    }

    checkLinks();

    // Plain digits until the page is shown; the position and range are the control's too.
    const HWND upDown = window("UpDown3");
    int low = 0, high = 0;
    SendMessageW(upDown, UDM_GETRANGE32, WPARAM(&low), LPARAM(&high));
    check(textOf(window("edchas")) == L"3000" && SendMessageW(upDown, UDM_GETPOS32, 0, 0) == 3000 && low == 1
              && high == 16000,
          "edchas shows \"%s\" before its page, UpDown3 at 3000 of 1 to 16000", utf8(textOf(window("edchas"))).c_str());

    // A field is named after the caption just above it in the stacking order: for a screen
    // reader on Windows, and for wine's own, which names edits (not combo boxes) that way.
    for (const Control &control : Form1Controls()) {
        const std::string name(control.name);
        if (!control.buddy.empty()) {
            const HWND field = window(control.buddy);
            check(GetWindow(field, GW_HWNDPREV) == window(control.name), "%s lies just under its caption %s",
                  std::string(control.buddy).c_str(), name.c_str());
            if (kemdial::control(control.buddy)->kind == Kind::Edit)
                check(accessibleName(field) == wide(control.caption), "%s is named \"%s\"",
                      std::string(control.buddy).c_str(), utf8(accessibleName(field)).c_str());
        }
        // A box whose caption is not its name ("RAID") is named where the system can annotate
        // names; wine cannot.
        const std::u16string_view named = !control.accessibleName.empty() && annotations ? control.accessibleName
                                                                                        : control.caption;
        if (control.kind == Kind::CheckBox || control.kind == Kind::Button)
            check(accessibleName(window(control.name)) == wide(named), "%s is named \"%s\"", name.c_str(),
                  utf8(accessibleName(window(control.name))).c_str());
        if (!control.namedBy.empty())
            check(accessibleName(window(control.name)) == wide(kemdial::control(control.namedBy)->caption),
                  "%s is named \"%s\"", name.c_str(), utf8(accessibleName(window(control.name))).c_str());
    }
}

using Step = std::function<void()>;
std::vector<Step> steps;
size_t nextStep = 0;

void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (nextStep < steps.size())
        steps[nextStep++]();
}

// A step run again at every tick until ready() holds, for at most the given milliseconds; the
// checks after it say what did not come.
Step until(std::function<bool()> ready, DWORD bound)
{
    auto start = std::make_shared<DWORD>(0);
    return [=] {
        if (!*start)
            *start = GetTickCount() | 1;
        if (!ready() && GetTickCount() - *start < bound)
            --nextStep;
    };
}

// The motherboard page's description as the window opens it: each field's designed text and
// each box's designed state, composed by the core.
std::wstring openingDescription()
{
    kemdial::Fields fields;
    for (const Control &control : Form1Controls()) {
        if (control.text)
            fields.*control.text = kemdial::toCp1251(control.caption);
        if (control.isChecked)
            fields.*control.isChecked = control.checked;
    }
    std::string description;
    kemdial::obrabotka(fields, description);
    return wide(kemdial::fromCp1251(description));
}

// Tab through a page from its first field: the core's order, the page's own stops, then its
// link and the covered button; Shift+Tab goes back.
void tabCycle(const char *page)
{
    std::vector<const Control *> expected;
    for (const Control *c : kemdial::tabChain())
        if (c->parent == page || c->name == "Button1")
            expected.push_back(c);
    // Starts on the page's first field; Tab goes round once.
    const size_t first = size_t(std::find_if(expected.begin(), expected.end(),
                                             [&](const Control *c) { return c->parent == page; })
                                - expected.begin());
    auto seen = std::make_shared<std::vector<const Control *>>();
    steps.push_back([seen] { seen->push_back(focused()); });
    for (size_t i = 0; i < expected.size(); ++i) {
        steps.push_back([] { key(VK_TAB); });
        steps.push_back([seen] { seen->push_back(focused()); });
    }
    steps.push_back([] { key(VK_TAB, true); });
    steps.push_back([seen] { releaseShift(); seen->push_back(focused()); });
    steps.push_back([=] {
        bool same = seen->size() == expected.size() + 2;
        std::string order;
        for (size_t i = 0; i < seen->size(); ++i) {
            const size_t n = expected.size();
            const Control *want = i <= n ? expected[(first + i) % n] : expected[(first + n - 1) % n]; // Shift+Tab
            same = same && (*seen)[i] == want;
            order += std::string((*seen)[i] ? (*seen)[i]->name : "(none)") + " ";
        }
        check(same, "the tab cycle of %s: %s", page, order.c_str());
    });
}

} // namespace

int main()
{
    const HDC screen = GetDC(nullptr);
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    std::printf("probe: %d pixels per inch\n", dpi);
    CoInitialize(nullptr);
    // Whether a name given for screen readers reaches them: wine makes the service, but its
    // names go nowhere.
    IAccPropServices *services = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                   reinterpret_cast<void **>(&services)))) {
        const HWND trial = CreateWindowExW(0, L"STATIC", L"caption", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                           nullptr, nullptr);
        services->SetHwndPropStr(trial, DWORD(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, L"annotated");
        annotations = accessibleName(trial) == L"annotated";
        services->ClearHwndProps(trial, DWORD(OBJID_CLIENT), CHILDID_SELF, &PROPID_ACC_NAME, 1);
        DestroyWindow(trial);
        services->Release();
    }
    std::printf("probe: names annotated for screen readers: %s\n", annotations ? "yes" : "no");

    // The host's own window, which the call is to disable while it is open.
    const HWND host = CreateWindowExW(0, L"STATIC", L"probe host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 120, 60,
                                      nullptr, nullptr, nullptr, nullptr);

    // The first call: the chooser, then the motherboard page chosen by Enter on its picture.
    steps = {
        [] {},
        [] {},
        [] {
            RECT frame;
            GetWindowRect(dialog(), &frame);
            std::printf("probe: the frame at %ld, %ld before it is moved\n", frame.left, frame.top);
        },
        // Wine may take the window's place in its frame for its place on the screen when the
        // window manager frames it on a busy machine, until the window is moved: probe.sh moves
        // it by a pixel and back where X has it, and says so in this file. A window made at
        // another place stays there.
        until([] { return GetFileAttributesW(L"moved") != INVALID_FILE_ATTRIBUTES; }, 30000),
        until(framePlaced, 5000),
        [host] {
            checkLayout();
            checkChooser();
            snapshot("chooser");
            check(!IsWindowEnabled(host), "the host's window is disabled during the call");
            key(VK_TAB);
        },
        [] {
            check(focused() == kemdial::control("Image2"), "Tab goes to Image2");
            key(VK_RETURN);
        },
        [] {
            check(IsWindowVisible(window("pnlMother")), "Enter on Image2 shows the motherboard page");
            check(rectInParent(window("pnlMother")).left == 0 && rectInParent(window("pnlMother")).top == 0,
                  "the page lies at 0, 0");
        },
        // The strip is composed at the window's next tick: the picture shows it as the operator sees it.
        until([] { return textOf(window("Label14")) == openingDescription(); }, 5000),
        [] {
            const std::wstring shown = textOf(window("Label14")), composed = openingDescription();
            check(shown == composed, "the strip shows \"%s\" (composed \"%s\")", utf8(shown).c_str(),
                  utf8(composed).c_str());
            snapshot("motherboard");
        },
    };
    tabCycle("pnlMother");
    steps.push_back([] {
        const char *nested = ShowMyDialog();
        int forms = 0;
        for (HWND w = FindWindowW(L"TForm1", nullptr); w; w = FindWindowExW(nullptr, w, L"TForm1", nullptr))
            ++forms;
        // The description as the open call found it, empty in a first call; not the open
        // window's, which goes on changing.
        check(std::string(nested).empty() && forms == 1,
              "a nested call shows no window and returns the description as the open call found it: \"%s\"", nested);
        // A model too long for one line of the strip, typed into the box's edit.
        COMBOBOXINFO box{};
        box.cbSize = sizeof box;
        GetComboBoxInfo(window("cmbModelMother"), &box);
        SetWindowTextW(box.hwndItem, longModel.c_str());
    });
    steps.push_back([] {});
    steps.push_back([] {
        // Broken where the window's font (Button1 has it) first makes the text wider than the
        // strip less 5 pixels.
        const std::string description = kemdial::toCp1251(std::u16string(longModel.begin(), longModel.end())) + " FDD\\";
        const HWND strip = window("Label14");
        RECT r;
        GetClientRect(strip, &r);
        const HDC dc = GetDC(strip);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window("Button1"), WM_GETFONT, 0, 0)));
        const std::string expected = kemdial::PreviewLineBreak(description, kemdial::wrapLimit(r.right), [&](std::string_view t) {
            const std::u16string text = kemdial::fromCp1251(t);
            SIZE size{};
            GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t *>(text.c_str()), int(text.size()), &size);
            return int(size.cx);
        });
        SelectObject(dc, old);
        ReleaseDC(strip, dc);
        const std::u16string shown = kemdial::fromCp1251(expected);
        check(expected.find("\n\r") != std::string::npos && textOf(strip) == std::wstring(shown.begin(), shown.end()),
              "the strip breaks the description once, as measured in the window's font: \"%s\"",
              utf8(textOf(strip)).c_str());
        PostMessageW(dialog(), WM_CLOSE, 0, 0);
    });
    SetTimer(nullptr, 0, 60, tick);
    const std::string first = ShowMyDialog();
    const std::string expectedFirst = kemdial::toCp1251(std::u16string(longModel.begin(), longModel.end())) + " FDD\\";
    check(first == expectedFirst, "the first call returns \"%s\"", first.c_str());
    check(IsWindowEnabled(host) && dialog() == nullptr, "the host's window is enabled again, the dialog gone");

    // The second call: the processor page chosen by Space on its picture.
    steps = {
        [] {},
        [] {},
        [] { key(VK_TAB); },
        [] { key(VK_TAB); },
        [] {
            check(focused() == kemdial::control("Image4"), "Tab twice goes to Image4");
            key(VK_SPACE);
        },
        [] {
            check(IsWindowVisible(window("pnlCPU")), "Space on Image4 shows the processor page");
            snapshot("processor");
            wchar_t separator[8] = L"";
            GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8);
            const std::wstring grouped = std::wstring(L"3") + separator + L"000";
            check(textOf(window("edchas")) == grouped, "edchas shows \"%s\" once its page is shown",
                  utf8(textOf(window("edchas"))).c_str());
        },
    };
    tabCycle("pnlCPU");
    steps.push_back([] {
        // An edit changed and the window closed before any tick could see it: its last tick
        // does.
        SetWindowTextW(window("edCash"), L"6");
        PostMessageW(dialog(), WM_CLOSE, 0, 0);
    });
    nextStep = 0;
    const std::string second = ShowMyDialog();
    wchar_t separator[8] = L"";
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8);
    const std::string grouping = kemdial::toCp1251(std::u16string(separator, separator + wcslen(separator)));
    check(second == "3" + grouping + "000Mhz/6Mb/1" + grouping + "333Mhz/", "the second call returns \"%s\"",
          second.c_str());

    // A host that ends its message loop while a call is open: the window closes, and the
    // host's loop still learns it.
    steps = {[] {}, [] {}, [] { PostQuitMessage(7); }};
    nextStep = 0;
    ShowMyDialog();
    MSG quit{};
    check(dialog() == nullptr && PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && quit.wParam == 7,
          "WM_QUIT during a call closes the window and is posted again for the host");

    DestroyWindow(host);
    std::printf("probe: %d failed\n", failures);
    return failures;
}
