#include "Completion.h"

#include <algorithm>

namespace kemdial {

char16_t foldCase(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return char16_t(c + 0x20);
    if (c >= 0x0410 && c <= 0x042F) // А to Я
        return char16_t(c + 0x20);
    if (c >= 0x0400 && c <= 0x040F) // Ѐ to Џ: Ё, Ђ, Ѓ, Є, Ѕ, І, Ї, Ј, Љ, Њ, Ћ, Ќ, Ў, Џ
        return char16_t(c + 0x50);
    if (c == 0x0490) // Ґ
        return 0x0491;
    return c;
}

bool startsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix)
{
    return prefix.size() <= text.size()
           && std::equal(prefix.begin(), prefix.end(), text.begin(),
                         [](char16_t a, char16_t b) { return foldCase(a) == foldCase(b); });
}

std::optional<Completion> complete(const List &entries, std::u16string_view typed)
{
    for (size_t i = 0; i < entries.size; ++i) {
        const std::u16string_view entry = entries.entries[i];
        if (startsWithIgnoringCase(entry, typed)) {
            std::u16string text(typed);
            text.append(entry.substr(typed.size()));
            return Completion{i, std::move(text), typed.size()};
        }
    }
    return std::nullopt;
}

} // namespace kemdial
