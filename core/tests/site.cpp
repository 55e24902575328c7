// Which site the links open: the environment, the deployment's setting or the build's, each
// held to an http or https root URL, and the one line that says why a value was refused.
#include "Printable.h"
#include "core/Site.h"
#include "core/SiteBuild.h"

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
        {"environment, no slash, a port", "http://shop.example.net:8080", "", "http://shop.example.net:8080/",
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
        std::string shown;  // between the quotes
        std::string reason; // after "(from ...) "
    };
    const std::string longValue = "http://shop.example.net/" + std::string(100000, 'a');
    const std::string longHost = "http://" + std::string(254, 'a') + "/";
    const Case cases[] = {
        {"a line break in it", "http://a.example/\nKemdial: fine", "http://a.example/\\x0AKemdial: fine",
         "is not an http or https root URL"},
        {"escape sequences", "http://a.example/\x1b[2J\x7f", "http://a.example/\\x1B[2J\\x7F",
         "is not an http or https root URL"},
        {"a tab and a carriage return", "\thttp://a.example/\r", "\\x09http://a.example/\\x0D",
         "is not an http or https root URL"},
        {"non-ASCII kept as it is", "http://сайт/путь", "http://сайт/путь", "is not an http or https root URL"},
        {"100 kB", longValue, longValue.substr(0, 200) + "... (100024 bytes)",
         "is longer than the 2083 characters a URL may have"},
        {"a 254-character host name", longHost, longHost.substr(0, 200) + "... (262 bytes)",
         "has a host name longer than the 253 characters DNS allows"},
        // Linux's settings file reads these as lists, and the front end joins them again; Windows
        // reads them as they stand: the same text, the same refusal.
        {"a list of URLs", "http://a.example/,http://b.example/", "http://a.example/,http://b.example/",
         "is a list of values, not one URL"},
        {"a list of host names", "http://a.example,b.example/", "http://a.example,b.example/",
         "is a list of values, not one URL"},
        {"a percent escape in the host", "http://%65vil.example/", "http://%65vil.example/",
         "spells its host name with percent escapes"},
        {"credentials", "https://user:pass@a.example/", "https://user:pass@a.example/", "names a user or a password"},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        const SiteChoice choice = chooseSite("", c.value, settingsFile, builtIn);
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
        std::string url;
        const char *caption; // null: refused
        const char *opened;  // what the links open: the scheme, the caption and "/"
    };
    const std::string host253 = std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c')
                                + "." + std::string(61, 'd');
    const std::string label63 = std::string(63, 'a') + ".example";
    const Case cases[] = {
        {"http://shop.example.net/", "shop.example.net", "http://shop.example.net/"},
        {"http://shop.example.net", "shop.example.net", "http://shop.example.net/"},
        {"http://Shop.Example.NET/", "shop.example.net", "http://shop.example.net/"},
        {"https://shop.example.net/", "shop.example.net", "https://shop.example.net/"},
        {"http://shop.example.net:8080/", "shop.example.net:8080", "http://shop.example.net:8080/"},
        {"http://shop.example.net:80/", "shop.example.net", "http://shop.example.net/"},
        {"http://shop.example.net:0080/", "shop.example.net", "http://shop.example.net/"},
        {"http://shop.example.net:08080/", "shop.example.net:8080", "http://shop.example.net:8080/"},
        {"https://shop.example.net:443/", "shop.example.net", "https://shop.example.net/"},
        {"https://shop.example.net:80/", "shop.example.net:80", "https://shop.example.net:80/"},
        {"http://shop.example.net:443/", "shop.example.net:443", "http://shop.example.net:443/"},
        {"http://shop.example.net:/", "shop.example.net", "http://shop.example.net/"},
        {"http://shop.example.net:65535/", "shop.example.net:65535", "http://shop.example.net:65535/"},
        {"http://localhost/", "localhost", "http://localhost/"},
        {"http://192.0.2.7/", "192.0.2.7", "http://192.0.2.7/"},
        {"http://0.0.0.0/", "0.0.0.0", "http://0.0.0.0/"},
        {"http://255.255.255.255/", "255.255.255.255", "http://255.255.255.255/"},
        {"http://[2001:db8::1]:8080/", "[2001:db8::1]:8080", "http://[2001:db8::1]:8080/"},
        {"http://[2001:DB8::1]/", "[2001:db8::1]", "http://[2001:db8::1]/"},
        {"http://shop-1_x.example.net/", "shop-1_x.example.net", "http://shop-1_x.example.net/"},
        {"http://xn--e1afmkfd.example/", "xn--e1afmkfd.example", "http://xn--e1afmkfd.example/"},
        {"http://1shop.example/", "1shop.example", "http://1shop.example/"},
        {"http://shop.123x/", "shop.123x", "http://shop.123x/"},
        {"http://" + host253 + "/", host253.c_str(), nullptr},
        {"http://" + host253 + "e/", nullptr, nullptr},
        {"http://" + label63 + "/", label63.c_str(), nullptr},
        {"http://" + std::string(64, 'a') + ".example/", nullptr, nullptr},
        {"http://user@shop.example.net/", nullptr, nullptr},
        {"http://user:secret@shop.example.net/", nullptr, nullptr},
        {"https://:secret@shop.example.net/", nullptr, nullptr},
        {"ftp://shop.example.net/", nullptr, nullptr},
        {"httpss://shop.example.net/", nullptr, nullptr},
        // Every other spelling of a host would open another one than the caption names.
        {"http://%65vil.example/", nullptr, nullptr},
        {"http://shop%2Dx.example/", nullptr, nullptr},
        {"http://a.example,b.example/", nullptr, nullptr},
        {"http://shop~.example/", nullptr, nullptr},
        {"http://shop!.example/", nullptr, nullptr},
        {"http://shop.example.net./", nullptr, nullptr},
        {"http://.shop.example/", nullptr, nullptr},
        {"http://shop..example/", nullptr, nullptr},
        {"http://2130706433/", nullptr, nullptr},      // 127.0.0.1 to a browser
        {"http://0x7f.1/", nullptr, nullptr},          // the same
        {"http://127.1/", nullptr, nullptr},           // the same
        {"http://010.0.0.1/", nullptr, nullptr},       // 8.0.0.1
        {"http://shop.0x10/", nullptr, nullptr},       // a browser's address, not a name
        {"http://256.0.0.1/", nullptr, nullptr},
        {"http://1.2.3.4.5/", nullptr, nullptr},
        {"http://shop.example.net:65536/", nullptr, nullptr},
        {"http://shop.example.net:99999999999/", nullptr, nullptr},
        {"http://shop.example.net:80a/", nullptr, nullptr},
        {"http://shop.example.net:-80/", nullptr, nullptr},
        {"http://shop.example.net:80:80/", nullptr, nullptr},
        {"http://sh op.example/", nullptr, nullptr},
        {"http://shop.example.net//", nullptr, nullptr},
        {"http://shop.example.net/@evil.example/", nullptr, nullptr},
        {"http://[2001:db8::1/", nullptr, nullptr},
        {"http://[]/", nullptr, nullptr},
        {"http://[2001:db8::1%25eth0]/", nullptr, nullptr},
        {"http://user@/", nullptr, nullptr},
        {"http://", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        CAPTURE(c.url);
        const std::optional<Site> site = rootSite(c.url);
        REQUIRE(site.has_value() == (c.caption != nullptr));
        if (!site)
            continue;
        CHECK(site->caption == c.caption);
        CHECK(site->url == (c.opened ? std::string(c.opened) : "http://" + std::string(c.caption) + "/"));
    }
}

// The longest URL is the longest host name with the longest scheme and port: every URL the host
// bound lets through lies within the URL bound, which is then the first one a long value meets.
TEST_CASE("the bounds: a host name of 253 characters, a URL of 2083")
{
    std::string why;
    const std::string name = std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c') + "."
                             + std::string(61, 'd');
    REQUIRE(name.size() == MaxHostLength);
    const std::optional<Site> longest = rootSite("https://" + name + ":65535/");
    REQUIRE(longest);
    CHECK(longest->url.size() <= MaxUrlLength);
    CHECK(rootSite("http://" + name + "/" + std::string(MaxUrlLength, '/'), &why) == std::nullopt);
    CHECK(why == "is longer than the 2083 characters a URL may have");
    CHECK(rootSite("http://" + name + "a/", &why) == std::nullopt);
    CHECK(why == "has a host name longer than the 253 characters DNS allows");
}

// A caption as wide as the page at most: whole where it fits, else its middle replaced with
// three dots, as much of both ends kept as fits.
TEST_CASE("a caption fitted to a width")
{
    // Each character 1 wide.
    const auto measure = [](std::string_view text) { return int(text.size()); };
    struct Case {
        const char *name;
        std::string caption;
        int width;
        std::string shown;
    };
    const Case cases[] = {
        {"fits", "shop.example.net", 16, "shop.example.net"},
        {"fits with room", "shop.example.net", 100, "shop.example.net"},
        {"one too wide", "shop.example.net", 15, "shop.e...le.net"},
        {"cut about the middle, the end kept", "abcdefghij.example", 10, "abcd...ple"},
        {"an odd room", "abcdefghij.example", 11, "abcd...mple"},
        {"room for the dots only", "shop.example.net", 3, "..."},
        {"less room than that", "shop.example.net", 1, "..."},
        {"empty", "", 0, ""},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        const std::string shown = fitCaption(c.caption, c.width, measure);
        CHECK(shown == c.shown);
        if (c.width >= 3)
            CHECK(measure(shown) <= c.width);
    }
}

// The build's default, which configuring holds to the rule's characters only, is a root URL too.
TEST_CASE("the build's site")
{
    const std::optional<Site> site = rootSite(KEMDIAL_SITE_URL);
    REQUIRE(site);
    CHECK_FALSE(site->caption.empty());
}
