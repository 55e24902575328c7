#include "Site.h"

#include <algorithm>
#include <cctype>

namespace kemdial {

namespace {

bool isHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// A host name as a URL may spell it: letters, digits, "-._~", the sub-delimiters and
// percent-encoded bytes; or an IPv6 address in brackets.
bool validHost(std::string_view host)
{
    if (host.empty())
        return false;
    if (host.front() == '[')
        return host.size() > 2 && host.back() == ']'
               && host.substr(1, host.size() - 2).find_first_not_of("0123456789abcdefABCDEF:.")
                      == std::string_view::npos;
    for (size_t i = 0; i < host.size(); ++i) {
        const char c = host[i];
        if (c == '%') {
            if (i + 2 >= host.size() || !isHex(host[i + 1]) || !isHex(host[i + 2]))
                return false;
            i += 2;
        } else if (!std::isalnum(static_cast<unsigned char>(c))
                   && std::string_view("-._~!$&'()*+,;=").find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

bool validPort(std::string_view port)
{
    return port.size() <= 5 && port.find_first_not_of("0123456789") == std::string_view::npos
           && (port.empty() || std::stoi(std::string(port)) <= 65535);
}

} // namespace

std::optional<Site> rootSite(std::string_view url)
{
    constexpr std::string_view scheme = "http://";
    if (url.substr(0, scheme.size()) != scheme)
        return std::nullopt;
    std::string_view authority = url.substr(scheme.size());
    if (!authority.empty() && authority.back() == '/')
        authority.remove_suffix(1);
    if (authority.empty() || authority.find_first_of("/?#") != std::string_view::npos)
        return std::nullopt;
    std::string_view host = authority.substr(authority.rfind('@') + 1); // after any user name
    const size_t colon = host.rfind(':');
    if (colon != std::string_view::npos && host.find(']', colon) == std::string_view::npos) {
        if (!validPort(host.substr(colon + 1)))
            return std::nullopt;
        host = host.substr(0, colon);
    }
    if (!validHost(host))
        return std::nullopt;
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return Site{std::string(url), lower};
}

SiteChoice chooseSite(std::string_view environment, std::string_view setting,
                      std::string_view settingSource, std::string_view builtIn)
{
    const Site built = rootSite(builtIn).value_or(Site{std::string(builtIn), {}});
    std::string_view chosen = environment;
    std::string_view from = "KEMDIAL_SITE_URL";
    if (chosen.empty()) {
        chosen = setting;
        from = settingSource;
    }
    if (chosen.empty())
        return {built, {}};
    if (std::optional<Site> site = rootSite(chosen))
        return {*site, {}};
    std::string refusal = "Kemdial: the site \"";
    refusal.append(chosen).append("\" (from ").append(from);
    refusal.append(") is not an http root URL such as http://www.example.org/; the links open ");
    refusal.append(builtIn).append(" instead.\n");
    return {built, refusal};
}

} // namespace kemdial
