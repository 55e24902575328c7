#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace kemdial {

// The system's texts are Windows-1251 bytes; both toolkits hold UTF-16. A character that
// Windows-1251 cannot hold becomes "?", one "?" for each character (a surrogate pair is one
// character, a combining mark another). So do the control characters U+0000 to U+001F and
// U+007F, which an operator can paste into a field: the description is one line of text handed
// to C as NUL-terminated bytes, and a NUL, LF or CR kept as it is would cut it short or break
// it, with nothing showing what was lost.
std::string toCp1251(std::u16string_view text);
std::u16string fromCp1251(std::string_view text);

// The UTF-16 character of one Windows-1251 byte (0x98, unassigned, is kept as U+0098 so that
// it round-trips).
char16_t fromCp1251(unsigned char byte);

// A text into any string of UTF-16 units, such as a toolkit's own, in one pass.
template <typename String>
String fromCp1251As(std::string_view text)
{
    String unicode(text.size(), typename String::value_type());
    std::transform(text.begin(), text.end(), unicode.begin(),
                   [](char b) { return fromCp1251(static_cast<unsigned char>(b)); });
    return unicode;
}

} // namespace kemdial
