#include "Site.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace kemdial {

namespace {

bool isDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// An IPv6 address in brackets, as far as its characters go.
bool validIPv6(std::string_view host)
{
    return host.size() > 2 && host.front() == '[' && host.back() == ']'
           && host.substr(1, host.size() - 2).find_first_not_of("0123456789abcdefABCDEF:.")
                  == std::string_view::npos;
}

// A DNS name, or an IPv4 address as four decimal numbers up to 255 without leading zeros. A
// browser reads a name whose last label is a number (decimal, octal or 0x hex) as an address,
// so only that one spelling of an address is taken.
bool validName(std::string_view host)
{
    std::vector<std::string_view> labels;
    for (size_t start = 0;;) {
        const size_t dot = host.find('.', start);
        labels.push_back(host.substr(start, dot - start));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    for (const std::string_view label : labels)
        if (label.empty() || label.size() > 63
            || !std::all_of(label.begin(), label.end(), [](char c) {
                   return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
               }))
            return false;
    const std::string_view last = labels.back();
    if (!isDigits(last) && !(last.size() >= 2 && last[0] == '0' && (last[1] == 'x' || last[1] == 'X')))
        return true;
    return labels.size() == 4 && std::all_of(labels.begin(), labels.end(), [](std::string_view part) {
               return isDigits(part) && part.size() <= 3 && (part.size() == 1 || part[0] != '0')
                      && std::stoi(std::string(part)) <= 255;
           });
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
    const auto refuse = [why](const std::string &reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const char *notRoot = "is not an http or https root URL such as http://www.example.org/";
    if (url.size() > MaxUrlLength)
        return refuse("is longer than the " + std::to_string(MaxUrlLength) + " characters a URL may have");
    std::string_view scheme;
    for (const std::string_view s : {std::string_view("http://"), std::string_view("https://")})
        if (url.substr(0, s.size()) == s)
            scheme = s;
    if (scheme.empty())
        return refuse(notRoot);
    std::string_view authority = url.substr(scheme.size());
    if (!authority.empty() && authority.back() == '/')
        authority.remove_suffix(1);
    if (authority.empty() || authority.find_first_of("/?#") != std::string_view::npos)
        return refuse(notRoot);
    if (authority.find('@') != std::string_view::npos)
        return refuse("names a user or a password, which the links would show and send");
    std::string_view host = authority, port;
    const size_t colon = host.rfind(':');
    if (colon != std::string_view::npos && host.find(']', colon) == std::string_view::npos) {
        port = host.substr(colon + 1);
        host = host.substr(0, colon);
        if (!port.empty() && (!isDigits(port) || port.size() > 5 || std::stoi(std::string(port)) > 65535))
            return refuse(notRoot);
    }
    if (host.size() > MaxHostLength)
        return refuse("has a host name longer than the " + std::to_string(MaxHostLength) + " characters DNS allows");
    if (host.find('%') != std::string_view::npos)
        return refuse("spells its host name with percent escapes, which the link would open as other letters");
    if (!(host.front() == '[' ? validIPv6(host) : validName(host)))
        return refuse(notRoot);
    std::string caption(host);
    std::transform(caption.begin(), caption.end(), caption.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const int ownPort = scheme == "http://" ? 80 : 443;
    if (!port.empty() && std::stoi(std::string(port)) != ownPort)
        caption.append(":").append(std::to_string(std::stoi(std::string(port))));
    return Site{std::string(scheme) + caption + "/", caption};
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
    std::string why = "is a list of values, not one URL";
    if (chosen.find(',') == std::string_view::npos)
        if (std::optional<Site> site = rootSite(chosen, &why))
            return {*site, {}};
    std::string refusal = "Kemdial: the site \"";
    refusal.append(quoted(chosen)).append("\" (from ").append(quoted(from)).append(") ").append(why);
    refusal.append("; the links open ").append(builtIn).append(" instead.\n");
    return {built, refusal};
}

std::string fitCaption(std::string_view caption, int width,
                       const std::function<int(std::string_view)> &measure)
{
    if (caption.empty() || measure(caption) <= width)
        return std::string(caption);
    for (size_t kept = caption.size() - 1;; --kept) {
        const size_t tail = kept / 2;
        std::string cut = std::string(caption.substr(0, kept - tail)) + "...";
        cut += caption.substr(caption.size() - tail);
        if (kept == 0 || measure(cut) <= width)
            return cut;
    }
}

} // namespace kemdial
