// Completion in the editable combo boxes, and the letter case it ignores, held against the
// Unicode names of the code page's characters.
#include "core/Completion.h"
#include "core/Form.h"
#include "Printable.h"
#include "Windows1251.h"

#include <doctest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace kemdial;
using kemdial::testing::printable;
using kemdial::testing::windows1251;

namespace {

List listOf(const char *box)
{
    const Control *c = control(box);
    REQUIRE(c);
    return c->items;
}

} // namespace

TEST_CASE("the first entry in list order that begins with the typed text completes it")
{
    struct Case {
        const char *name;
        const char *box;
        std::u16string typed;
        std::optional<size_t> index; // none: nothing completes
        std::u16string text;
    };
    const Case cases[] = {
        {"typed letters keep their case, the entry supplies the rest", "cmbNameOfFirma", u"abi", 0, u"abit "},
        {"the entry's case after the typed letters", "cmbNameOfFirma", u"asu", 14, u"asuS"},
        {"first in list order, not alphabetical order", "cmbNameOfFirma", u"ta", 107, u"taken Corp. "},
        {"whole entry typed: nothing left to select", "cmbNameOfFirma", u"ABIT ", 0, u"ABIT "},
        {"typed past the end of every entry", "cmbNameOfFirma", u"Abit  ", std::nullopt, {}},
        {"no entry matches", "cmbNameOfFirma", u"xyz", std::nullopt, {}},
        {"a Cyrillic word inside an entry, typed in capitals", "cmbNameOfFirma", u"pc partner® ИЛИ", 84,
         u"pc partner® ИЛИ VTech Computers Systems Ltd."},
        {"a group heading completes like any entry", "cmbSocket", u"---a", 7, u"---aMD---"},
        {"the socket list on the processor page", "cmbSocketCPU", u"socket am2", 11, u"socket am2"},
        {"chipset: G45 comes before G43", "cmbChipset", u"g4", 15, u"g45"},
        {"a box without entries completes nothing", "cmbModelMother", u"P5Q", std::nullopt, {}},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        const std::optional<Completion> completion = complete(listOf(c.box), c.typed);
        REQUIRE(completion.has_value() == c.index.has_value());
        if (!completion)
            continue;
        CHECK(completion->index == *c.index);
        CHECK(completion->text == c.text);
        // The rest is selected: from the end of the typed text to the end.
        CHECK(completion->selectionStart == c.typed.size());
    }
}

// The window's lists have no entry that starts with a Cyrillic letter.
TEST_CASE("Cyrillic entries complete with letter case ignored, Ё apart from Е")
{
    const std::u16string_view entries[] = {u"Системная плата", u"Процессор", u"процент", u"Ель", u"ёлка"};
    const List list{entries, std::size(entries)};
    struct Case {
        std::u16string typed;
        size_t index;
        std::u16string text;
    };
    const Case cases[] = {
        {u"ПРОЦЕН", 2, u"ПРОЦЕНт"}, {u"про", 1, u"процессор"}, {u"СИСТЕМНАЯ П", 0, u"СИСТЕМНАЯ Плата"},
        {u"е", 3, u"ель"},          {u"Ё", 4, u"Ёлка"},        {u"ЁЛ", 4, u"ЁЛка"},
    };
    for (const Case &c : cases) {
        CAPTURE(printable(c.typed));
        const std::optional<Completion> completion = complete(list, c.typed);
        REQUIRE(completion);
        CHECK(completion->index == c.index);
        CHECK(completion->text == c.text);
        CHECK(completion->selectionStart == c.typed.size());
    }
}

// Which characters of the code page are letters, and which two are one letter in two cases,
// comes from their Unicode names ("CYRILLIC CAPITAL LETTER IO", "CYRILLIC SMALL LETTER IO"),
// not from the fold itself.
TEST_CASE("the case fold over every letter of the code page")
{
    struct Letter {
        char16_t capital = 0, small = 0;
    };
    std::map<std::string, Letter> letters; // by name without its case
    std::vector<char16_t> others;
    for (const auto &entry : windows1251) {
        const std::string name = entry.name ? entry.name : "";
        bool isLetter = false;
        for (const auto &[word, capital] : {std::pair{" CAPITAL LETTER ", true}, std::pair{" SMALL LETTER ", false}}) {
            const size_t at = name.find(word);
            if (at == std::string::npos)
                continue;
            const std::string letter = name.substr(0, at) + " LETTER " + name.substr(at + std::strlen(word));
            (capital ? letters[letter].capital : letters[letter].small) = entry.unicode;
            isLetter = true;
        }
        if (!isLetter)
            others.push_back(entry.unicode);
    }
    // The Latin alphabet, the Russian one with Ё, and the other Cyrillic letters of the code page.
    REQUIRE(letters.size() == 26 + 33 + 14);

    std::map<char16_t, std::string> lowerCase; // fold -> letter
    for (const auto &entry : letters) {
        const std::string &letter = entry.first;
        const Letter &cases = entry.second;
        CAPTURE(letter);
        REQUIRE(cases.capital != 0);
        REQUIRE(cases.small != 0);
        CHECK(unsigned(foldCase(cases.capital)) == unsigned(cases.small));
        CHECK(unsigned(foldCase(cases.small)) == unsigned(cases.small));
        // No two letters fold alike.
        const auto folded = lowerCase.emplace(foldCase(cases.small), letter);
        CAPTURE(folded.first->second);
        CHECK(folded.second);
    }
    for (const char16_t c : others) {
        CAPTURE(unsigned(c));
        CHECK(unsigned(foldCase(c)) == unsigned(c));
    }
}
