// Which site the links open: the environment, the deployment's setting or the build's, each
// held to an http root URL.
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
        std::string url, host;
        std::string refusedFrom; // empty: nothing refused
    };
    const Case cases[] = {
        {"nothing set: the build's", "", "", std::string(builtIn), "built.example.org", ""},
        {"environment", "http://shop.example.net/", "", "http://shop.example.net/", "shop.example.net", ""},
        {"environment, no slash, a port", "http://shop.example.net:8080", "", "http://shop.example.net:8080",
         "shop.example.net", ""},
        {"setting", "", "http://file.example.net/", "http://file.example.net/", "file.example.net", ""},
        {"environment over the setting", "http://shop.example.net/", "http://file.example.net/",
         "http://shop.example.net/", "shop.example.net", ""},
        {"empty environment: the setting", "", "http://file.example.net/", "http://file.example.net/",
         "file.example.net", ""},
        // A refused environment is not passed over for the setting: the build's site is used.
        {"refused: another scheme", "https://shop.example.net/", "http://file.example.net/", std::string(builtIn),
         "built.example.org", "KEMDIAL_SITE_URL"},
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
        CHECK(choice.site.host == c.host);
        if (c.refusedFrom.empty()) {
            CHECK(choice.refusal.empty());
            continue;
        }
        // One line, telling the operator what was refused, where it came from and what is used.
        const std::string &said = choice.refusal;
        CAPTURE(printable(said));
        const std::string &value = c.environment.empty() ? c.setting : c.environment;
        CHECK(said.rfind("Kemdial: ", 0) == 0);
        CHECK(said.find("\"" + value + "\"") != std::string::npos);
        CHECK(said.find("(from " + c.refusedFrom + ")") != std::string::npos);
        CHECK(said.find("the links open " + std::string(builtIn) + " instead.") != std::string::npos);
        CHECK(said.back() == '\n');
        CHECK(std::count(said.begin(), said.end(), '\n') == 1 + std::count(value.begin(), value.end(), '\n'));
    }
}

TEST_CASE("an http root URL: the host, perhaps a port, nothing after the slash")
{
    struct Case {
        const char *url;
        const char *host; // null: refused
    };
    const Case cases[] = {
        {"http://shop.example.net/", "shop.example.net"},
        {"http://shop.example.net", "shop.example.net"},
        {"http://Shop.Example.NET/", "shop.example.net"},
        {"http://shop.example.net:8080/", "shop.example.net"},
        {"http://shop.example.net:65535/", "shop.example.net"},
        {"http://192.0.2.7/", "192.0.2.7"},
        {"http://[2001:db8::1]:8080/", "[2001:db8::1]"},
        {"http://user@shop.example.net/", "shop.example.net"},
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
        REQUIRE(site.has_value() == (c.host != nullptr));
        if (!site)
            continue;
        CHECK(site->url == c.url); // opened as given
        CHECK(site->host == c.host);
    }
}
