#pragma once

#include <QString>
#include <string>
#include <string_view>

// The system's texts are Windows-1251 bytes; widgets hold Unicode. These two convert at the
// widget boundary. A character that Windows-1251 cannot hold becomes "?".
std::string toCp1251(const QString &text);
QString fromCp1251(std::string_view text);
