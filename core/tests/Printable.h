#pragma once

// Windows-1251 bytes and UTF-16 text in failure messages: printable ASCII as it is, anything else
// escaped, between double quotes. Distinct texts stay distinct, so comparing two printable forms
// is comparing the texts.

#include <doctest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace kemdial::testing {

inline std::string printable(std::u16string_view text)
{
    std::string shown = "\"";
    for (const char16_t c : text) {
        if (c == u'\\' || c == u'"') {
            shown += '\\';
            shown += char(c);
        } else if (c >= 0x20 && c < 0x7F) {
            shown += char(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", unsigned(c));
            shown += escape;
        }
    }
    return shown + "\"";
}

inline std::string printable(std::string_view bytes)
{
    std::string shown = "\"";
    for (const char b : bytes) {
        const unsigned char c = static_cast<unsigned char>(b);
        if (c == '\\' || c == '"') {
            shown += '\\';
            shown += b;
        } else if (c >= 0x20 && c < 0x7F) {
            shown += b;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", unsigned(c));
            shown += escape;
        }
    }
    return shown + "\"";
}

} // namespace kemdial::testing

// doctest 2.4.9 would show a captured C string, such as a row's name, as its address.
template <>
struct doctest::StringMaker<const char *> {
    static String convert(const char *text) { return text; }
};

template <>
struct doctest::StringMaker<std::u16string> {
    static String convert(const std::u16string &text) { return kemdial::testing::printable(text).c_str(); }
};
