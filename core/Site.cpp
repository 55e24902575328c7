/*
 * Decides which site the links open and checks that its URL is a bare http or https root.
 * chooseSite takes the first non-empty candidate, environment before setting, and hands it to
 * rootSite, which splits off scheme, host and port and derives the caption. A candidate that fails
 * leads straight to the built-in URL, together with a one-line message that quotes the value and
 * its source.
 */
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
    // Only the characters between the brackets are checked, not how the groups are arranged.
    if (host.front() == '[')
        return host.size() > 2 && host.back() == ']'
               && host.substr(1, host.size() - 2).find_first_not_of("0123456789abcdefABCDEF:.")
                      == std::string_view::npos;
    for (size_t i = 0; i < host.size(); ++i) {
        const char c = host[i];
        if (c == '%') {
            // Both digits must lie inside the host, so one that ends in "%4" is refused before
            // anything past its end is read.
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
    // An empty port passes. The tests for length and digits come first, so stoi gets at most 99999
    // and can neither throw nor overflow.
    return port.size() <= 5 && port.find_first_not_of("0123456789") == std::string_view::npos
           && (port.empty() || std::stoi(std::string(port)) <= 65535);
}

// A value as a line of the operator's terminal shows it: control bytes written as \xNN, and
// what a screen line would not hold cut off.
std::string quoted(std::string_view value)
{
    constexpr size_t shown = 200;
    std::string text;
    for (const char c : value) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            static const char hex[] = "0123456789ABCDEF";
            text += {'\\', 'x', hex[b >> 4], hex[b & 0xF]};
        } else {
            text += c;
        }
    }
    // The limit applies to the escaped text, where a control byte takes four characters, while the
    // count in the message is of the original bytes.
    if (text.size() <= shown)
        return text;
    size_t cut = shown;
    // text[cut] is the first byte to be dropped; while it is a continuation byte, the cut moves
    // back to the start of its character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // not inside a UTF-8 sequence
    return text.substr(0, cut) + "... (" + std::to_string(value.size()) + " bytes)";
}

} // namespace

std::optional<Site> rootSite(std::string_view url, std::string *why)
{
    // Writes the reason only when the caller asked for one; on success why is left untouched.
    const auto refuse = [why](const char *reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const char *notRoot = "is not an http or https root URL such as http://www.example.org/";
    std::string_view scheme;
    for (const std::string_view s : {std::string_view("http://"), std::string_view("https://")})
        if (url.substr(0, s.size()) == s)
            scheme = s;
    if (scheme.empty())
        return refuse(notRoot);
    std::string_view authority = url.substr(scheme.size());
    // One closing slash is allowed. A second one stays in authority and is refused below as a
    // path.
    if (!authority.empty() && authority.back() == '/')
        authority.remove_suffix(1);
    if (authority.empty() || authority.find_first_of("/?#") != std::string_view::npos)
        return refuse(notRoot);
    // validHost would refuse the '@' as well; testing here gives the more specific reason.
    if (authority.find('@') != std::string_view::npos)
        return refuse("names a user or a password, which the links would show and send");
    std::string_view host = authority, port;
    const size_t colon = host.rfind(':');
    // A colon with a ']' after it belongs to an IPv6 address: "[::1]" has no port, while
    // "[::1]:8080" splits into "[::1]" and "8080".
    if (colon != std::string_view::npos && host.find(']', colon) == std::string_view::npos) {
        port = host.substr(colon + 1);
        host = host.substr(0, colon);
        if (!validPort(port))
            return refuse(notRoot);
    }
    if (!validHost(host))
        return refuse(notRoot);
    std::string caption(host);
    std::transform(caption.begin(), caption.end(), caption.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const std::string_view ownPort = scheme == "http://" ? "80" : "443";
    // The scheme's own port is left out of the caption: with http, "Example.org:80" becomes
    // "example.org" and "Example.org:8080" becomes "example.org:8080". The URL itself is kept as
    // given.
    if (!port.empty() && port != ownPort)
        caption.append(":").append(port);
    return Site{std::string(url), caption};
}

SiteChoice chooseSite(std::string_view environment, std::string_view setting,
                      std::string_view settingSource, std::string_view builtIn, SettingKind settingKind)
{
    // Should the built-in URL itself not pass, it is still used, with an empty caption.
    const Site built = rootSite(builtIn).value_or(Site{std::string(builtIn), {}});
    std::string_view chosen = environment;
    std::string_view from = "KEMDIAL_SITE_URL";
    bool list = false;
    if (chosen.empty()) {
        chosen = setting;
        from = settingSource;
        list = settingKind == SettingKind::List;
    }
    if (chosen.empty())
        return {built, {}};
    // This reason stands only for a list, which is never parsed; otherwise a refusal by rootSite
    // overwrites it.
    std::string why = "is a list of values, not one URL";
    if (!list)
        if (std::optional<Site> site = rootSite(chosen, &why))
            return {*site, {}};
    std::string refusal = "Kemdial: the site \"";
    refusal.append(quoted(chosen)).append("\" (from ").append(quoted(from)).append(") ").append(why);
    refusal.append("; the links open ").append(builtIn).append(" instead.\n");
    return {built, refusal};
}

} // namespace kemdial
