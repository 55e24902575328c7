#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kemdial {

// The maker's web site, which the link labels open and whose host name they show.
struct Site {
    std::string url;  // as it is opened
    std::string host; // as the links show it: the host name, in lower case
};

// The site of an http root URL ("http://", the host and perhaps a port, nothing after the "/"),
// or nothing for any other text.
std::optional<Site> rootSite(std::string_view url);

// Which site the links open: the environment variable's, else the deployment's setting (read by
// the front end from where its platform keeps such settings, and named by settingSource), else
// the one the library was built with. A value that is set but not an http root URL is refused:
// the build's site is used, and refusal holds the line to tell the operator why.
struct SiteChoice {
    Site site;
    std::string refusal; // empty, or one line ending in a line feed
};
SiteChoice chooseSite(std::string_view environment, std::string_view setting,
                      std::string_view settingSource, std::string_view builtIn);

} // namespace kemdial
