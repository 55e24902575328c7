#pragma once

// The system's texts are Windows-1251 bytes; the controls hold UTF-16, which on Windows is
// wchar_t. These convert at the control boundary.

#include "core/Cp1251.h"

#include <windows.h>

#include <string>
#include <string_view>

inline std::wstring wide(std::u16string_view text)
{
    return {text.begin(), text.end()};
}

inline std::wstring fromCp1251(std::string_view text)
{
    return kemdial::fromCp1251As<std::wstring>(text);
}

inline std::u16string_view utf16(const std::wstring &text)
{
    return {reinterpret_cast<const char16_t *>(text.data()), text.size()};
}

// A window's text, as the control holds it.
inline std::wstring windowText(HWND window)
{
    std::wstring text(size_t(GetWindowTextLengthW(window)), L'\0');
    if (!text.empty())
        text.resize(size_t(GetWindowTextW(window, text.data(), int(text.size()) + 1)));
    return text;
}

// Text in the process's ANSI code page, as ShellExecuteA and OutputDebugStringA take it.
inline std::string ansi(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}
