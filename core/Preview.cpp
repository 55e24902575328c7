#include "Preview.h"

#include "State.h"

#include <algorithm>

namespace kemdial {

namespace {

// Characters after which a longer prefix might measure narrower than a shorter one: controls
// (line feeds, tabs and the like get no glyph of their own, or one from a fallback font), the
// unassigned 0x98 and the soft hyphen. Texts holding any of them are measured prefix by prefix.
bool widthMayShrink(unsigned char c)
{
    return c < 0x20 || c == 0x7F || c == 0x98 || c == 0xAD;
}

// The first line by measuring every growing prefix in turn: right for any measure.
size_t scanBreakIndex(std::string_view text, int wrapLimit, const TextWidth &width)
{
    if (width(text) <= wrapLimit)
        return 0;
    for (size_t i = 1; i <= text.size(); ++i) {
        if (width(text.substr(0, i)) > wrapLimit)
            return i;
    }
    return 0;
}

// The same answer from a few measurements, for texts whose prefix widths never shrink as a
// character is appended (a font's advances and kerning keep them growing). Then "some prefix is
// too wide" means "the whole is too wide", and the first too-wide prefix is the one whose
// predecessor fits, so the search only has to bracket it: lo fits, hi does not. Every probe is
// a real measurement of a prefix, never a sum of character widths, which kerning and shaping
// would make wrong.
size_t searchBreakIndex(std::string_view text, int wrapLimit, const TextWidth &width, size_t hint)
{
    const long long n = (long long)text.size();
    const long long limit = wrapLimit;
    long long lo = 0, hi = 0; // 0: not known yet
    long long wlo = 0, whi = 0;
    // Without a hint, a text short enough to fit on the strip (a line there holds about 90 of a
    // description's characters) is measured whole first, as the plain way does, and that one
    // measurement is all when it fits; a longer one is first probed about one strip line in,
    // which spares measuring all of it.
    long long probe = hint >= 1 ? std::min(n, (long long)hint) : n <= 128 ? n : 100;
    for (int probes = 1;; ++probes) {
        const long long w = width(text.substr(0, size_t(probe)));
        if (w > limit) {
            hi = probe;
            whi = w;
        } else {
            lo = probe;
            wlo = w;
        }
        if (hi == 0) {
            if (lo == n)
                return 0; // the whole text was measured and fits
            // Extrapolate from the average width so far; gallop once guesses keep falling short.
            long long next = wlo > 0 ? lo + (limit + 1 - wlo) * lo / wlo + 1 : 2 * lo;
            if (probes > 3)
                next = std::max(next, 2 * lo);
            probe = std::clamp(next, lo + 1, n);
        } else if (hi == lo + 1 || hi == 1) {
            return size_t(hi);
        } else {
            // Interpolate where the width first exceeds the limit; bisect after a few probes so
            // that a text of very uneven widths still takes logarithmic time, and when the limit
            // is negative and the too-wide prefix has no width, which leaves nothing to divide by.
            const long long next = probes > 3 || whi == wlo
                ? lo + (hi - lo) / 2
                : lo + ((limit + 1 - wlo) * (hi - lo) + (whi - wlo) - 1) / (whi - wlo);
            probe = std::clamp(next, lo + 1, hi - 1);
        }
    }
}

// The description with the strip's line break, LF CR, before index at (none when at is 0).
std::string withLineBreak(std::string_view description, size_t at)
{
    if (at == 0)
        return std::string(description);
    std::string preview;
    preview.reserve(description.size() + 2);
    preview.append(description.substr(0, at)).append("\n\r").append(description.substr(at));
    return preview;
}

} // namespace

size_t PreviewBreakIndex(std::string_view description, int wrapLimit, const TextWidth &width, size_t hint)
{
    if (description.empty())
        return 0;
    const bool monotone = std::none_of(description.begin(), description.end(),
                                       [](char c) { return widthMayShrink((unsigned char)c); });
    return monotone ? searchBreakIndex(description, wrapLimit, width, hint)
                    : scanBreakIndex(description, wrapLimit, width);
}

std::string PreviewLineBreak(const std::string &description, int wrapLimit, const TextWidth &width)
{
    return withLineBreak(description, PreviewBreakIndex(description, wrapLimit, width));
}

std::pair<std::string_view, std::string_view> stripLines(std::string_view preview)
{
    const size_t at = preview.find("\n\r");
    if (at == std::string_view::npos)
        return {preview, {}};
    return {preview.substr(0, at), preview.substr(at + 2)};
}

bool Preview::fit(const std::string &description, int stripWidth, bool measureChanged,
                  const TextWidth &width)
{
    const int limit = wrapLimit(stripWidth);
    bool changed = false;
    if (!m_valid || measureChanged || m_wrapLimit != limit || m_description != description) {
        const size_t at = PreviewBreakIndex(description, limit, width, m_breakAt);
        std::string text = withLineBreak(description, at);
        changed = !m_valid || text != m_text;
        m_description = description;
        m_text = std::move(text);
        m_breakAt = at;
        m_wrapLimit = limit;
        m_valid = true;
    }
    if (PreviewText != m_text)
        PreviewText = m_text;
    return changed;
}

} // namespace kemdial
