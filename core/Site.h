#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kemdial {

// The maker's web site, which the link labels open and name.
struct Site {
    std::string url;     // as it is opened: the scheme, "//", the caption and "/"
    std::string caption; // as the links show it: the host name in lower case, and the port
                         // where it is not the scheme's own
};

// The longest URL and host name a browser and DNS take.
constexpr size_t MaxUrlLength = 2083, MaxHostLength = 253;

// The site of an http or https root URL (the scheme, the host and perhaps a port, nothing after
// the "/"), or nothing for any other text; then why says why, if given. The host is a DNS name
// (labels of letters, digits, "-" and "_"), an IPv4 address in four decimal parts, or an IPv6
// address in brackets: every other spelling (percent escapes, a number that a browser would
// read as another address) would open another host than the caption names.
std::optional<Site> rootSite(std::string_view url, std::string *why = nullptr);

// Which site the links open: the environment variable's, else the deployment's setting (read by
// the front end from where its platform keeps such settings, and named by settingSource), else
// the one the library was built with. A value that is set but not a root URL, or not one text,
// is refused: the build's site is used, and refusal holds one line telling the operator why. A
// value with a comma is a list (a settings file on Linux reads it as one, the front end joins it
// again with commas), which no site is.
struct SiteChoice {
    Site site;
    std::string refusal; // empty, or one line ending in a line feed
};
SiteChoice chooseSite(std::string_view environment, std::string_view setting,
                      std::string_view settingSource, std::string_view builtIn);

// The caption as a link at most width pixels wide shows it: whole where it fits, else cut in the
// middle, its start and its end (the domain) kept about "..." (three dots, which no host name
// holds; the ellipsis character can look like "_", which one may).
std::string fitCaption(std::string_view caption, int width,
                       const std::function<int(std::string_view)> &measure);

} // namespace kemdial
