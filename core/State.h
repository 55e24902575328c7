#pragma once

#include <string>
#include <string_view>

namespace kemdial {

// Library-wide state, Windows-1251 texts: created empty when the library loads, kept across
// calls.
extern std::string ResultText;  // what ShowMyDialog returns: the last composition, or the marker
extern std::string PreviewText; // the description as last put into a strip, with at most one break
extern std::string PageMode;    // "Mother" or "CPU" once a page was chosen; the latest choice wins

// Held for the whole of a call: whether it is the only call open, in this thread or another,
// and whether the process has begun to end.
class OpenCall
{
public:
    OpenCall();
    ~OpenCall();
    OpenCall(const OpenCall &) = delete;
    OpenCall &operator=(const OpenCall &) = delete;
    bool alone() const { return m_alone; }
    // Why this call must show no window whatever the host is like, or empty.
    std::string_view refusal() const;
    // What the call returns. The call that is alone returns ResultText, as its window left it.
    // A call refused while another is open gets a copy of its own of the description as it
    // stood when that call began (the open window rewrites ResultText, and may free its
    // characters, while the refused caller reads them); it lasts until this thread's next
    // refused call. Once the process is ending, the description as it stood then, kept for good.
    const char *text() const;

private:
    bool m_alone;
    bool m_ending;
};

// Why a call made while another is open shows no window.
constexpr std::string_view AnotherCallOpen = "another call of ShowMyDialog is still open; its window is left as it is";
// Why a call made once the process has begun to end (from an atexit handler or a static
// object's destructor) shows no window: what the window needs may already be gone.
constexpr std::string_view ProcessEnding = "called while the process is ending, when what a window needs may already be gone";

// Why a call shows no window when what it needs for one fails it as it is made (an exception,
// which may not cross into a C caller); what failed follows in parentheses.
constexpr std::string_view WindowNotMade = "what the window needs cannot be had";

// The one line that a call showing no window writes to say why: the reason between these.
constexpr std::string_view RefusalStart = "Kemdial: ";
constexpr std::string_view RefusalEnd = "; the description is returned unchanged.\n";

} // namespace kemdial
