#pragma once

// The system's texts are Windows-1251 bytes and Qt's widgets hold UTF-16: these convert at the
// widget boundary.

#include "core/Cp1251.h"

#include <QString>

#include <string>
#include <string_view>

inline std::u16string_view utf16(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size())};
}

inline QString qString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

// A name of the form's table (Latin letters and digits), as Qt names its objects.
inline QString qName(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

inline std::string toCp1251(const QString &text)
{
    return kemdial::toCp1251(utf16(text));
}

inline QString fromCp1251(std::string_view text)
{
    return kemdial::fromCp1251As<QString>(text);
}
