#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kemdial {

// The maker's web site, which the link labels open and name.
struct Site {
    std::string url;     // as it is opened
    std::string caption; // as the links show it: the host name in lower case, and the port
                         // where it is not the scheme's own
};

// The site of an http or https root URL (the scheme, the host and perhaps a port, nothing after
// the "/"), or nothing for any other text; then why says why, if given.
std::optional<Site> rootSite(std::string_view url, std::string *why = nullptr);

// What a deployment's setting holds: one text, or a list of them (which a settings file makes
// of a value with a comma).
enum class SettingKind { Text, List };

// Which site the links open: the environment variable's, else the deployment's setting (read by
// the front end from where its platform keeps such settings, and named by settingSource), else
// the one the library was built with. A value that is set but not a root URL, or not one text,
// is refused: the build's site is used, and refusal holds one line telling the operator why.
struct SiteChoice {
    Site site;
    std::string refusal; // empty, or one line ending in a line feed
};
SiteChoice chooseSite(std::string_view environment, std::string_view setting,
                      std::string_view settingSource, std::string_view builtIn,
                      SettingKind settingKind = SettingKind::Text);

} // namespace kemdial
