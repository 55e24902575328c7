#pragma once

#include "Form.h"

#include <optional>
#include <string>
#include <string_view>

namespace kemdial {

// A letter's lower case, for the Latin and Cyrillic letters (Ё and the other letters of
// Windows-1251 included); every other character is its own.
char16_t foldCase(char16_t c);

// Whether text begins with prefix, letter case ignored.
bool startsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix);

// What typing into an editable combo box completes to: the first entry in list order that begins
// with the text typed so far supplies the rest, which is shown selected so that the next
// keystroke replaces it, and that entry becomes the current item. The typed letters keep their
// case.
struct Completion {
    size_t index;          // the entry
    std::u16string text;   // the typed text followed by the rest of the entry
    size_t selectionStart; // the rest: from the end of the typed text to the end
};
std::optional<Completion> complete(const List &entries, std::u16string_view typed);

} // namespace kemdial
