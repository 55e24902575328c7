// Which site the links open: the environment, the deployment's setting or the build's, each
// held to an http or https root URL, and the one line that says why a value was refused.
#include "Printable.h"
#include "core/Site.h"

#include <doctest.h>

#include <algorithm>
#include <string>

using namespace kemdial;
using kemdial::testing::printable;

namespace {
constexpr std::string_view builtIn = "http://built.example.org/";
constexpr std::string_view settingsFile = "/etc/xdg/Kemdial/Kemdial.conf";
} // namespace

TEST_CASE("the environment, else the setting, else the build's site")
{
    struct Case {
        const char *name;
        std::string environment, setting;
        std::string url, caption;
        std::string refusedFrom; // empty: nothing refused
    };
    const Case cases[] = {
        {"nothing set: the build's", "", "", std::string(builtIn), "built.example.org", ""},
        {"environment", "http://shop.example.net/", "", "http://shop.example.net/", "shop.example.net", ""},
        {"environment, no slash, a port", "http://shop.example.net:8080", "", "http://shop.example.net:8080",
         "shop.example.net:8080", ""},
        {"environment, https", "https://shop.example.net/", "", "https://shop.example.net/", "shop.example.net", ""},
        {"setting", "", "http://file.example.net/", "http://file.example.net/", "file.example.net", ""},
        {"environment over the setting", "http://shop.example.net/", "http://file.example.net/",
         "http://shop.example.net/", "shop.example.net", ""},
        {"empty environment: the setting", "", "http://file.example.net/", "http://file.example.net/",
         "file.example.net", ""},
        // A refused environment is not passed over for the setting: the build's site is used.
        {"refused: another scheme", "ftp://shop.example.net/", "http://file.example.net/", std::string(builtIn),
         "built.example.org", "KEMDIAL_SITE_URL"},
        {"refused: a user and password", "http://shop:secret@shop.example.net/", "http://file.example.net/",
         std::string(builtIn), "built.example.org", "KEMDIAL_SITE_URL"},
        {"refused: a page", "http://shop.example.net/catalogue", "http://file.example.net/", std::string(builtIn),
         "built.example.org", "KEMDIAL_SITE_URL"},
        {"refused: a query", "http://shop.example.net/?shop=1", "http://file.example.net/", std::string(builtIn),
         "built.example.org", "KEMDIAL_SITE_URL"},
        {"refused: a fragment", "http://shop.example.net/#top", "http://file.example.net/", std::string(builtIn),
         "built.example.org", "KEMDIAL_SITE_URL"},
        {"refused: no scheme", "shop.example.net", "http://file.example.net/", std::string(builtIn),
         "built.example.org", "KEMDIAL_SITE_URL"},
        {"refused: no host", "http:///", "http://file.example.net/", std::string(builtIn), "built.example.org",
         "KEMDIAL_SITE_URL"},
        {"refused: a port only", "http://:8080/", "http://file.example.net/", std::string(builtIn),
         "built.example.org", "KEMDIAL_SITE_URL"},
        {"refused: a line break after it", "http://shop.example.net/\n", "http://file.example.net/",
         std::string(builtIn), "built.example.org", "KEMDIAL_SITE_URL"},
        {"refused in the setting", "", "ftp://file.example.net/", std::string(builtIn), "built.example.org",
         std::string(settingsFile)},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        const SiteChoice choice = chooseSite(c.environment, c.setting, settingsFile, builtIn);
        CHECK(choice.site.url == c.url);
        CHECK(choice.site.caption == c.caption);
        if (c.refusedFrom.empty()) {
            CHECK(choice.refusal.empty());
            continue;
        }
        // One line, telling the operator what was refused, where it came from and what is used.
        const std::string &said = choice.refusal;
        CAPTURE(printable(said));
        const std::string &value = c.environment.empty() ? c.setting : c.environment;
        CHECK(said.rfind("Kemdial: ", 0) == 0);
        std::string shown = value;
        if (!shown.empty() && shown.back() == '\n')
            shown.replace(shown.size() - 1, 1, "\\x0A");
        CHECK(said.find("\"" + shown + "\"") != std::string::npos);
        CHECK(said.find("(from " + c.refusedFrom + ")") != std::string::npos);
        CHECK(said.find("the links open " + std::string(builtIn) + " instead.") != std::string::npos);
        CHECK(said.back() == '\n');
        CHECK(std::count(said.begin(), said.end(), '\n') == 1);
    }
}

// The refusal is one line of reasonable length whatever the value holds: control bytes, which
// would break the line or reach the terminal as commands, are written as \xNN, and a long value
// is cut, saying how long it was.
TEST_CASE("the refusal line: one line, control bytes escaped, a long value cut")
{
    struct Case {
        const char *name;
        std::string value;
        SettingKind kind;
        std::string shown;  // between the quotes
        std::string reason; // after "(from ...) "
    };
    const std::string longValue = "http://shop.example.net/" + std::string(100000, 'a');
    const Case cases[] = {
        {"a line break in it", "http://a.example/\nKemdial: fine", SettingKind::Text,
         "http://a.example/\\x0AKemdial: fine", "is not an http or https root URL"},
        {"escape sequences", "http://a.example/\x1b[2J\x7f", SettingKind::Text, "http://a.example/\\x1B[2J\\x7F",
         "is not an http or https root URL"},
        {"a tab and a carriage return", "\thttp://a.example/\r", SettingKind::Text, "\\x09http://a.example/\\x0D",
         "is not an http or https root URL"},
        {"non-ASCII kept as it is", "http://сайт/путь", SettingKind::Text, "http://сайт/путь",
         "is not an http or https root URL"},
        {"100 kB", longValue, SettingKind::Text, longValue.substr(0, 200) + "... (100024 bytes)",
         "is not an http or https root URL"},
        {"a list from the settings file", "http://a.example/,http://b.example/", SettingKind::List,
         "http://a.example/,http://b.example/", "is a list of values, not one URL"},
        {"a list, each good, still refused", "http://a.example/", SettingKind::List, "http://a.example/",
         "is a list of values, not one URL"},
        {"credentials", "https://user:pass@a.example/", SettingKind::Text, "https://user:pass@a.example/",
         "names a user or a password"},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        const SiteChoice choice = chooseSite("", c.value, settingsFile, builtIn, c.kind);
        const std::string &said = choice.refusal;
        CAPTURE(printable(said));
        CHECK(choice.site.url == builtIn);
        CHECK(said == "Kemdial: the site \"" + c.shown + "\" (from " + std::string(settingsFile) + ") " + said.substr(said.find(c.reason)));
        CHECK(said.find(") " + c.reason) != std::string::npos);
        CHECK(std::count(said.begin(), said.end(), '\n') == 1);
        CHECK(said.back() == '\n');
        CHECK(said.size() < 400);
        CHECK(std::none_of(said.begin(), said.end() - 1, [](char b) { return (unsigned char)b < 0x20 || b == 0x7F; }));
    }
}

TEST_CASE("a root URL: http or https, the host, perhaps a port, nothing after the slash")
{
    struct Case {
        const char *url;
        const char *caption; // null: refused
    };
    const Case cases[] = {
        {"http://shop.example.net/", "shop.example.net"},
        {"http://shop.example.net", "shop.example.net"},
        {"http://Shop.Example.NET/", "shop.example.net"},
        {"https://shop.example.net/", "shop.example.net"},
        {"http://shop.example.net:8080/", "shop.example.net:8080"},
        {"http://shop.example.net:80/", "shop.example.net"},
        {"https://shop.example.net:443/", "shop.example.net"},
        {"https://shop.example.net:80/", "shop.example.net:80"},
        {"http://shop.example.net:443/", "shop.example.net:443"},
        {"http://shop.example.net:/", "shop.example.net"},
        {"http://shop.example.net:65535/", "shop.example.net:65535"},
        {"http://192.0.2.7/", "192.0.2.7"},
        {"http://[2001:db8::1]:8080/", "[2001:db8::1]:8080"},
        {"http://user@shop.example.net/", nullptr},
        {"http://user:secret@shop.example.net/", nullptr},
        {"https://:secret@shop.example.net/", nullptr},
        {"ftp://shop.example.net/", nullptr},
        {"httpss://shop.example.net/", nullptr},
        {"http://shop-1_x~.example.net/", "shop-1_x~.example.net"},
        {"http://xn--e1afmkfd.example/", "xn--e1afmkfd.example"},
        {"http://shop%2Dx.example/", "shop%2dx.example"},
        {"http://shop.example.net:65536/", nullptr},
        {"http://shop.example.net:99999999999/", nullptr},
        {"http://shop.example.net:80a/", nullptr},
        {"http://shop.example.net:80:80/", nullptr},
        {"http://shop%2/", nullptr},
        {"http://shop%zz/", nullptr},
        {"http://sh op.example/", nullptr},
        {"http://shop.example.net//", nullptr},
        {"http://shop.example.net/@evil.example/", nullptr},
        {"http://[2001:db8::1/", nullptr},
        {"http://[]/", nullptr},
        {"http://user@/", nullptr},
        {"http://", nullptr},
        {"", nullptr},
    };
    for (const Case &c : cases) {
        CAPTURE(c.url);
        const std::optional<Site> site = rootSite(c.url);
        REQUIRE(site.has_value() == (c.caption != nullptr));
        if (!site)
            continue;
        CHECK(site->url == c.url); // opened as given
        CHECK(site->caption == c.caption);
    }
}
