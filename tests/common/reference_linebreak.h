#pragma once

// The preview line break done the plain way, as the oracle for the library's fast one: measure
// the whole description, and if it is too wide, measure every growing prefix until the first
// that is wider than the limit; the break goes after that prefix's last character.

#include <string>
#include <string_view>

template <typename Width>
std::string ReferenceLineBreak(const std::string &description, int wrapLimit, const Width &width)
{
    if (width(std::string_view(description)) <= wrapLimit)
        return description;
    std::string prefix;
    for (size_t i = 0; i < description.size(); ++i) {
        prefix += description[i];
        if (width(std::string_view(prefix)) > wrapLimit)
            return prefix + "\n\r" + description.substr(i + 1);
    }
    return description;
}
