#include "Controls.h"

#include "Module.h"
#include "core/Form.h"

#include <wincodec.h>

#include <string>

const wchar_t *const PanelClass = L"TPanel";

namespace {

LRESULT CALLBACK panelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        // The answer goes back to the child, since a colour request returns the brush for its
        // background. Going straight to the root skips any panels in between.
        return SendMessageW(GetAncestor(panel, GA_ROOT), message, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(panel, &paint);
        RECT r;
        GetClientRect(panel, &r);
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        // The edge comes after the fill, which would otherwise paint over it.
        DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
        EndPaint(panel, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // all painted in WM_PAINT
    }
    return DefWindowProcW(panel, message, wParam, lParam);
}

} // namespace

void registerPanelClass()
{
    WNDCLASSEXW panel{};
    panel.cbSize = sizeof panel;
    panel.lpfnWndProc = panelProc;
    panel.hInstance = thisModule();
    panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    panel.lpszClassName = PanelClass;
    RegisterClassExW(&panel);
}

void unregisterPanelClass()
{
    // Windows refuses this while a window of the class exists, so the form's destructor destroys
    // its window, and the panels with it, first.
    UnregisterClassW(PanelClass, thisModule());
}

namespace {

template <class T>
struct Com {
    T *p = nullptr;
    ~Com()
    {
        if (p)
            p->Release();
    }
    // Hands out the raw slot without releasing what it holds, so each Com is filled once only.
    T **operator&() { return &p; }
    T *operator->() const { return p; }
};

// A resource's JPEG decoded into a 32-bit top-down bitmap; null if there is no such resource
// or it cannot be decoded.
HBITMAP decode(const std::wstring &name, SIZE &size)
{
    const HRSRC resource = FindResourceW(thisModule(), name.c_str(), MAKEINTRESOURCEW(10)); // RT_RCDATA
    if (!resource)
        return nullptr;
    const HGLOBAL loaded = LoadResource(thisModule(), resource);
    const auto *bytes = static_cast<BYTE *>(LockResource(loaded));
    const DWORD length = SizeofResource(thisModule(), resource);
    if (!bytes || length == 0)
        return nullptr;

    Com<IWICImagingFactory> factory;
    Com<IWICStream> stream;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    // The JPEG decoder by name: finding it from the bytes asks every decoder the system has
    // (under wine, 16 ms before the first picture).
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory1, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void **>(&factory)))
        || FAILED(factory->CreateStream(&stream))
        || FAILED(stream->InitializeFromMemory(const_cast<BYTE *>(bytes), length))
        || FAILED(CoCreateInstance(CLSID_WICJpegDecoder, nullptr, CLSCTX_INPROC_SERVER, IID_IWICBitmapDecoder,
                                   reinterpret_cast<void **>(&decoder)))
        || FAILED(decoder->Initialize(stream.p, WICDecodeMetadataCacheOnDemand))
        || FAILED(decoder->GetFrame(0, &frame)) || FAILED(factory->CreateFormatConverter(&converter))
        || FAILED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                                        nullptr, 0, WICBitmapPaletteTypeCustom))
        || FAILED(converter->GetSize(&width, &height)))
        return nullptr;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = LONG(width);
    info.bmiHeader.biHeight = -LONG(height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *pixels = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!bitmap)
        return nullptr;
    if (FAILED(converter->CopyPixels(nullptr, width * 4, width * height * 4, static_cast<BYTE *>(pixels)))) {
        DeleteObject(bitmap);
        return nullptr;
    }
    size = {LONG(width), LONG(height)};
    return bitmap;
}

} // namespace

Picture loadPicture(std::string_view name, int dpi, int textHeight)
{
    const std::wstring base(name.begin(), name.end());
    Picture picture;
    // The host may have set up COM on this thread in either model; WIC works in both.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    SIZE natural{};
    if (dpi > 96)
        picture.bitmap = decode(base + L"_2x", picture.size);
    if (picture.bitmap) {
        natural = {picture.size.cx / 2, picture.size.cy / 2};
    } else {
        picture.bitmap = decode(base, picture.size);
        natural = picture.size;
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    picture.shown = {kemdial::scaled(natural.cx, textHeight), kemdial::scaled(natural.cy, textHeight)};
    return picture;
}

kemdial::Grouping userGrouping()
{
    wchar_t separator[8] = L"";
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8);
    // "3;0": groups of three; a locale without grouping says "0".
    wchar_t grouping[16] = L"";
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, grouping, 16);
    kemdial::Grouping result;
    result.separator.assign(separator, separator + wcslen(separator));
    // Reading stops at the first semicolon, so "3;0" and "3;2;0" both give 3; an empty text gives
    // 0.
    result.size = _wtoi(grouping);
    return result;
}
