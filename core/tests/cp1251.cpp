// Windows-1251 from and to the UTF-16 that both toolkits hold: every byte, and the text an
// operator can paste that the code page cannot hold.
#include "core/Cp1251.h"
#include "Printable.h"
#include "Windows1251.h"

#include <doctest.h>

using namespace kemdial;
using kemdial::testing::printable;
using kemdial::testing::windows1251;

TEST_CASE("every byte reads as its character of the code page, and writes back as itself")
{
    std::string everyByte;
    std::u16string characters;
    for (const auto &c : windows1251) {
        const unsigned char byte = c.byte;
        CAPTURE(unsigned(byte));
        CHECK(unsigned(fromCp1251(byte)) == unsigned(c.unicode));
        // The controls are the exception: a description is one line of text handed to C, so
        // they are written as "?", like any character the code page cannot hold.
        const bool control = byte < 0x20 || byte == 0x7F;
        const std::string written(1, control ? '?' : char(byte));
        CHECK(printable(toCp1251(std::u16string(1, c.unicode))) == printable(written));
        everyByte += char(byte);
        characters += c.unicode;
    }
    // The same for whole texts, bytes above 0x7F included.
    CHECK(fromCp1251(everyByte) == characters);
}

TEST_CASE("text the code page cannot hold becomes one ? per character")
{
    struct Case {
        const char *name;
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", u"", ""},
        {"Latin and Cyrillic kept", u"Ab Плата Ёё №", "Ab \xCF\xEB\xE0\xF2\xE0 \xA8\xB8 \xB9"},
        {"CJK: one ? each", u"主板", "??"},
        {"emoji: a surrogate pair is one ?", u"a😀b", "a?b"},
        {"two emoji in a row", u"😀😀", "??"},
        {"combining mark: the letter kept, the mark a ?", u"е\u0301", "\xE5?"},
        {"lone high surrogate", u"a\xD83D" u"b", "a?b"},
        {"lone high surrogate at the end", u"a\xD83D", "a?"},
        {"lone high surrogate before a pair", u"\xD83D\xD83D\xDE00", "??"},
        {"lone low surrogate at the end", u"a\xDE00", "a?"},
        {"low before high is two lone halves", u"\xDE00\xD83D", "??"},
        {"NUL does not end the text", std::u16string(u"a\0b", 3), "a?b"},
        {"LF CR become two ?", u"a\n\rb", "a??b"},
        {"tab, escape, DEL", u"a\tb\x1B" u"c\x7F", "a?b?c?"},
        {"Unicode line separators", u"a\u2028b\u0085c", "a?b?c"},
        {"C1 controls other than the unassigned byte's", u"\u0080\u0081\u009F", "???"},
        {"Cyrillic letters outside the code page", u"\u0400\u040D\u0450\u04E8", "????"},
        {"no-break space and the unassigned byte round-trip", u"\u00A0\u0098", "\xA0\x98"},
        {"the euro sign, the numero sign and the soft hyphen", u"€№\u00AD", "\x88\xB9\xAD"},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        const std::string bytes = toCp1251(c.text);
        CHECK(printable(bytes) == printable(c.bytes));
        CHECK(bytes.size() == c.bytes.size()); // nothing after an inner NUL is lost
    }
}
