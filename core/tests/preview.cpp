// The preview line break with measures whose widths are known, against the plain break that
// measures every growing prefix; and the strip's cache of what it last fitted.
#include "core/Preview.h"
#include "Printable.h"
#include "core/State.h"
#include "reference_linebreak.h"

#include <doctest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace kemdial;
using kemdial::testing::printable;

namespace {

// Every byte 6 px wide, "W" 12 px, "z" none at all.
int fixedWidth(std::string_view text)
{
    int width = 0;
    for (const char c : text)
        width += c == 'W' ? 12 : c == 'z' ? 0 : 6;
    return width;
}

// A measure with what a real font does to prefix widths short of ever shrinking them: each byte
// its own advance, some none, and pairs that kern closer by at most the second one's advance.
int kerningWidth(std::string_view text)
{
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int advance = (c * 37 + 11) % 17;
        const bool pair = i > 0 && (static_cast<unsigned char>(text[i - 1]) + c) % 7 == 0;
        width += advance - (pair ? std::min(advance, 3) : 0);
    }
    return width;
}

// Texts that stress a width search: any byte (also those that make the break scan every
// prefix), any byte but those, short pieces, and long runs of one narrow or wide character.
std::string generatedText(std::mt19937 &random, int kind, size_t length)
{
    static const std::vector<std::string> pieces = {"AV", "To", "W", "i", "l", ".", " ", "\xA0", "\xD8",
                                                    "\xE6", "\xB9", "\x97", "\x85", "\xC3\xEE", "zz"};
    std::string text;
    while (text.size() < length) {
        switch (kind) {
        case 0:
            text += char(random() % 256);
            break;
        case 1:
            if (const unsigned char c = random() % 256; c >= 0x20 && c != 0x7F && c != 0x98 && c != 0xAD)
                text += char(c);
            break;
        case 2:
            text += pieces[random() % pieces.size()];
            break;
        default:
            text += std::string(1 + random() % 40, random() % 2 ? 'i' : (random() % 2 ? 'W' : ' '));
            break;
        }
    }
    text.resize(length);
    return text;
}

// Where the plain break puts the line break: the characters on the first line, 0 for none.
template <typename Width>
size_t referenceIndex(const std::string &text, int wrapLimit, const Width &width)
{
    const size_t at = ReferenceLineBreak(text, wrapLimit, width).find("\n\r");
    return at == std::string::npos ? 0 : at;
}

} // namespace

TEST_CASE("the break with a fixed measure")
{
    struct Case {
        const char *name;
        std::string description;
        int wrapLimit;
        std::string expected;
    };
    std::string digits;
    for (int i = 0; i < 60; ++i)
        digits += "0123456789";
    const Case cases[] = {
        {"empty", "", 514, ""},
        {"empty, negative limit", "", -3, ""},
        {"exactly the limit wide", "abcde", 30, "abcde"},
        {"one character too wide: empty second line", "abcdef", 30, "abcdef\n\r"},
        {"overshooting character stays on the first line", "abcdefgh", 30, "abcdef\n\rgh"},
        {"pixels, not characters", "WWabcd", 30, "WWab\n\rcd"},
        {"break inside a word, blanks not sought", "ab cdefg", 30, "ab cde\n\rfg"},
        {"one break only, second line not measured", std::string(20, 'a'), 30,
         "aaaaaa\n\r" + std::string(14, 'a')},
        {"zero-width characters at the limit stay before the break", "aaaaazzzzzab", 30, "aaaaazzzzza\n\rb"},
        {"Windows-1251 letters are one character each", "\xCF\xEB\xE0\xF2\xE0\xE0\xE0", 30,
         "\xCF\xEB\xE0\xF2\xE0\xE0\n\r\xE0"},
        {"limit 0: the first character already overshoots", "abc", 0, "a\n\rbc"},
        {"negative limit", "abc", -3, "a\n\rbc"},
        {"negative limit, a text of no width", "zzz", -3, "z\n\rzz"},
        // 514 / 6: the 86th character is the first to overshoot.
        {"several hundred characters", digits, 514, digits.substr(0, 86) + "\n\r" + digits.substr(86)},
        // 1000 / 6: the 167th.
        {"the break past a strip line's worth of characters", digits, 1000,
         digits.substr(0, 167) + "\n\r" + digits.substr(167)},
        {"a long text one character too wide", digits.substr(0, 200), 1194, digits.substr(0, 200) + "\n\r"},
        {"a long text that fits", digits.substr(0, 200), 1200, digits.substr(0, 200)},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        CHECK(printable(PreviewLineBreak(c.description, c.wrapLimit, fixedWidth)) == printable(c.expected));
    }
}

// A description that fits the strip, the usual one, costs one measurement of the whole.
TEST_CASE("a text that fits is measured once")
{
    struct Case {
        const char *name;
        std::string description;
        int wrapLimit;
    };
    const Case cases[] = {
        {"a few characters", "P5Q FDD\\", 514},
        {"exactly the limit wide", "abcde", 30},
        {"a full line", std::string(80, '0') + "W", 492},
        {"128 narrow letters", std::string(128, 'a'), 768},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        int measured = 0;
        const std::string preview = PreviewLineBreak(c.description, c.wrapLimit, [&](std::string_view text) {
            ++measured;
            return fixedWidth(text);
        });
        CHECK(preview == c.description);
        CHECK(measured == 1);
    }
}

// The hint only shortens the search: whatever it is, the break is where the plain way puts it.
TEST_CASE("generated texts break as the plain way does, whatever the hint")
{
    std::mt19937 random(11);
    for (int round = 0; round < 48; ++round) {
        const int kind = round % 4;
        const std::string text = generatedText(random, kind, round < 8 ? random() % 12 : 1 + random() % 600);
        const int randomLimit = int(random() % 2000);
        for (const int wrapLimit : {514, 37, randomLimit, 0, -3}) {
            const size_t expected = referenceIndex(text, wrapLimit, kerningWidth);
            CAPTURE(round);
            CAPTURE(kind);
            CAPTURE(text.size());
            CAPTURE(wrapLimit);
            CHECK(printable(PreviewLineBreak(text, wrapLimit, kerningWidth))
                  == printable(ReferenceLineBreak(text, wrapLimit, kerningWidth)));
            for (const size_t hint : {size_t(0), size_t(1), expected, expected + 1, expected - 1, text.size(),
                                      text.size() + 7, size_t(random() % (text.size() + 1))}) {
                CAPTURE(hint);
                CHECK(PreviewBreakIndex(text, wrapLimit, kerningWidth, hint) == expected);
            }
        }
    }
}

// A measure under which a character takes width away. Trusting growing prefixes would find the
// break near the end, where the prefix is again too wide; texts holding any character that might
// do so are scanned prefix by prefix, as the plain way does.
TEST_CASE("a measure that shrinks at a control character is scanned the plain way")
{
    struct Case {
        const char *name;
        char shrinking;
    };
    const Case cases[] = {
        {"SOH", '\x01'}, {"LF", '\n'}, {"CR", '\r'}, {"tab", '\t'}, {"DEL", '\x7F'},
        {"the unassigned 0x98", '\x98'}, {"the soft hyphen", '\xAD'},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        const auto width = [&](std::string_view text) {
            int w = 0;
            for (const char b : text)
                w += b == c.shrinking ? -40 : 6;
            return w;
        };
        const std::string s(2, c.shrinking);
        CHECK(printable(PreviewLineBreak("aaaaaaa" + s + "aaaaaaaaaaaa", 30, width))
              == printable("aaaaaa\n\ra" + s + "aaaaaaaaaaaa"));
        CHECK(printable(PreviewLineBreak("aaaaaaaa" + s, 30, width)) == printable("aaaaaaaa" + s));
        const std::string longer = std::string(300, 'a') + std::string(40, c.shrinking) + std::string(300, 'a');
        CHECK(printable(PreviewLineBreak(longer, 30, width)) == printable(ReferenceLineBreak(longer, 30, width)));
    }
}

TEST_CASE("a description of 1,000,000 bytes is never measured whole")
{
    std::mt19937 random(5);
    const std::string text = generatedText(random, 2, 1000000);
    const size_t expected = referenceIndex(text.substr(0, 2000), 514, kerningWidth);
    REQUIRE(expected > 0);
    size_t longest = 0;
    int measured = 0;
    const size_t at = PreviewBreakIndex(text, 514, [&](std::string_view prefix) {
        longest = std::max(longest, prefix.size());
        ++measured;
        return kerningWidth(prefix);
    });
    CHECK(at == expected);
    CAPTURE(measured);
    CAPTURE(longest);
    CHECK(longest < 1000);
    CHECK(measured < 30);
}

TEST_CASE("a strip draws the text before and after the first LF CR")
{
    struct Case {
        const char *name;
        std::string preview, first, second;
    };
    const Case cases[] = {
        {"empty", "", "", ""},
        {"unbroken", "abc", "abc", ""},
        {"broken", "ab\n\rcd", "ab", "cd"},
        {"broken after the last character", "ab\n\r", "ab", ""},
        {"CR LF is no break", "a\r\nb", "a\r\nb", ""},
        {"only the first pair breaks", "a\n\rb\n\rc", "a", "b\n\rc"},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        const auto [first, second] = stripLines(c.preview);
        CHECK(printable(first) == printable(c.first));
        CHECK(printable(second) == printable(c.second));
    }
}

// The strip measures again only when what the break depends on changed, and keeps PreviewText
// at what it made, whoever wrote over it meanwhile.
TEST_CASE("Preview::fit measures again only when the description, the strip or the measure changed")
{
    int measured = 0;
    int wide = 0; // added to each character's width
    const TextWidth width = [&](std::string_view text) {
        ++measured;
        return fixedWidth(text) + wide * int(text.size());
    };
    struct Step {
        const char *name;
        std::string description;
        int stripWidth; // the limit is 5 px less
        int wider;      // the measure's extra width per character
        bool measureChanged;
        bool measures;
        bool changed;
        std::string text;
    };
    const Step steps[] = {
        {"first fit", "abcdefgh", 35, 0, false, true, true, "abcdef\n\rgh"},
        {"nothing changed", "abcdefgh", 35, 0, false, false, false, "abcdef\n\rgh"},
        {"a new description", "abcdefghi", 35, 0, false, true, true, "abcdef\n\rghi"},
        {"a wider strip moves the break", "abcdefghi", 41, 0, false, true, true, "abcdefg\n\rhi"},
        {"a strip a pixel wider keeps it", "abcdefghi", 42, 0, false, true, false, "abcdefg\n\rhi"},
        {"a strip wide enough for all", "abcdefghi", 59, 0, false, true, true, "abcdefghi"},
        {"the measure changed, same widths", "abcdefghi", 59, 0, true, true, false, "abcdefghi"},
        {"the measure changed, wider", "abcdefghi", 59, 1, true, true, true, "abcdefgh\n\ri"},
        {"nothing changed again", "abcdefghi", 59, 1, false, false, false, "abcdefgh\n\ri"},
        {"emptied: nothing to measure", "", 59, 1, false, false, true, ""},
    };
    Preview preview;
    for (const Step &s : steps) {
        CAPTURE(s.name);
        PreviewText = "stale";
        measured = 0;
        wide = s.wider;
        CHECK(preview.fit(s.description, s.stripWidth, s.measureChanged, width) == s.changed);
        CHECK((measured > 0) == s.measures);
        CHECK(printable(PreviewText) == printable(s.text));
        CHECK(printable(preview.text()) == printable(s.text));
        CHECK(preview.description() == s.description);
    }
}
