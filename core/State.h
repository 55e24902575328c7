#pragma once

#include <string>
#include <string_view>

namespace kemdial {

// Library-wide state, Windows-1251 texts: created empty when the library loads, kept across
// calls.
extern std::string ResultText;  // what ShowMyDialog returns: the last composition, or the marker
extern std::string PreviewText; // the description as last put into a strip, with at most one break
extern std::string PageMode;    // "Mother" or "CPU" once a page was chosen; the latest choice wins

// Held for the whole of a call: whether it is the only call open, in this thread or another.
class OpenCall
{
public:
    OpenCall();
    ~OpenCall();
    OpenCall(const OpenCall &) = delete;
    OpenCall &operator=(const OpenCall &) = delete;
    bool alone() const { return m_alone; }

private:
    bool m_alone;
};

// Why a call made while another is open shows no window.
constexpr std::string_view AnotherCallOpen = "another call of ShowMyDialog is still open; its window is left as it is";

// The one line that a call showing no window writes to say why: the reason between these.
constexpr std::string_view RefusalStart = "Kemdial: ";
constexpr std::string_view RefusalEnd = "; the description is returned unchanged.\n";

} // namespace kemdial
