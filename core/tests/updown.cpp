// The spin controls: steps within their range, and what they write into their edits.
#include "Printable.h"
#include "core/UpDown.h"

#include <doctest.h>

#include <climits>
#include <string>
#include <vector>

using namespace kemdial;
using namespace std::string_literals;

TEST_CASE("steps stay within the range and never wrap")
{
    struct Case {
        const char *name;
        int minimum, maximum, position;
        std::vector<int> deltas;
        std::vector<bool> changed; // what each step returns
        int reached;
    };
    const Case cases[] = {
        {"up one", 0, 100, 0, {1}, {true}, 1},
        {"down at the bottom stays there", 0, 100, 0, {-1, -1}, {false, false}, 0},
        {"up at the top stays there", 0, 100, 100, {1, 1}, {false, false}, 100},
        {"pushed past the top, then one back", 0, 100, 99, {1, 1, 1, -1}, {true, false, false, true}, 99},
        {"pushed past the bottom, then one back", 400, 16000, 401, {-1, -1, -1, 1}, {true, false, false, true}, 401},
        {"within the range, either way", 1, 16000, 3000, {1, 1, -1}, {true, true, true}, 3001},
        {"a step across the top stops at it", 1, 16000, 15999, {2}, {true}, 16000},
        {"a step across the bottom stops at it", 1, 8192, 2, {-2}, {true}, 1},
        {"the largest step up", 1, 8192, 1, {INT_MAX}, {true}, 8192},
        {"the largest step down", 1, 8192, 8192, {INT_MIN}, {true}, 1},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        UpDown spin(c.minimum, c.maximum, c.position);
        REQUIRE(c.deltas.size() == c.changed.size());
        for (size_t i = 0; i < c.deltas.size(); ++i) {
            CAPTURE(i);
            CHECK(spin.step(c.deltas[i]) == c.changed[i]);
            CHECK(spin.position() >= c.minimum);
            CHECK(spin.position() <= c.maximum);
        }
        CHECK(spin.position() == c.reached);
    }
}

TEST_CASE("plain digits until the page is shown, then grouped")
{
    const Grouping russian{u"\u00A0", 3}, english{u",", 3};
    UpDown clock(1, 16000, 3000);
    CHECK(clock.text(russian) == u"3000"s);
    CHECK(clock.text(english) == u"3000"s);
    clock.shown();
    CHECK(clock.text(russian) == u"3\u00A0" u"000"s);
    CHECK(clock.text(english) == u"3,000"s);
    CHECK(clock.step(1));
    CHECK(clock.text(russian) == u"3\u00A0" u"001"s);

    UpDown cache(1, 8192, 1);
    cache.shown();
    CHECK(cache.text(russian) == u"1"s);
}

TEST_CASE("digits grouped from the right")
{
    struct Case {
        int value;
        std::u16string separator;
        int size;
        std::u16string expected;
    };
    const std::u16string nbsp = u"\u00A0";
    const Case cases[] = {
        {0, nbsp, 3, u"0"},
        {999, nbsp, 3, u"999"},
        {1000, nbsp, 3, u"1\u00A0" u"000"},
        {16000, nbsp, 3, u"16\u00A0" u"000"},
        {100000, nbsp, 3, u"100\u00A0" u"000"},
        {1234567, nbsp, 3, u"1\u00A0" u"234\u00A0" u"567"},
        {INT_MAX, nbsp, 3, u"2\u00A0" u"147\u00A0" u"483\u00A0" u"647"},
        {-1, nbsp, 3, u"-1"},
        {-999, nbsp, 3, u"-999"},
        {-1000, nbsp, 3, u"-1\u00A0" u"000"},
        {-100000, nbsp, 3, u"-100\u00A0" u"000"},
        {-1234567, nbsp, 3, u"-1\u00A0" u"234\u00A0" u"567"},
        {INT_MIN, nbsp, 3, u"-2\u00A0" u"147\u00A0" u"483\u00A0" u"648"},
        {1234567, u"<>", 3, u"1<>234<>567"},
        {-1000, u"<>", 3, u"-1<>000"},
        {999, u"<>", 3, u"999"},
        {1234567, u",", 2, u"1,23,45,67"},
        {16000, u",", 2, u"1,60,00"},
        {-100, u",", 2, u"-1,00"},
        {0, u",", 2, u"0"},
        {1234567, u"'", 4, u"123'4567"},
        {16000, u"'", 4, u"1'6000"},
        {9999, u"'", 4, u"9999"},
        {1234567, u"x", 0, u"1234567"},
        {1234567, u"", 3, u"1234567"},
    };
    for (const Case &c : cases) {
        CAPTURE(c.value);
        CAPTURE(c.size);
        CAPTURE(kemdial::testing::printable(c.separator));
        CHECK(groupDigits(c.value, Grouping{c.separator, c.size}) == c.expected);
    }
}
