#pragma once

#include <QString>
#include <string>
#include <string_view>

// The system's texts are Windows-1251 bytes; widgets hold Unicode. These two convert at the
// widget boundary. A character that Windows-1251 cannot hold becomes "?", one "?" for each
// character (a surrogate pair is one character, a combining mark another). So do the control
// characters U+0000 to U+001F and U+007F, which an operator can paste into a field: the
// description is one line of text handed to C as NUL-terminated bytes, and a NUL, LF or CR
// kept as it is would cut it short or break it, with nothing showing what was lost.
std::string toCp1251(const QString &text);
QString fromCp1251(std::string_view text);
