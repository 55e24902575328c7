#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace kemdial {

// Width in pixels of a Windows-1251 text, as the window's font draws it.
using TextWidth = std::function<int(std::string_view)>;

// The strip's limit: a break goes after the first character at which the growing prefix is
// wider than the strip less 5 pixels.
constexpr int wrapLimit(int stripWidth) { return stripWidth - 5; }

// Fits a description into the two-line preview strip: at most one LF CR pair, inserted after
// the first character at which the growing prefix is wider than wrapLimit.
std::string PreviewLineBreak(const std::string &description, int wrapLimit, const TextWidth &width);

// Where that break goes: the number of characters on the first line, or 0 when the description
// fits unbroken. hint, a likely answer such as the previous one, only shortens the search.
size_t PreviewBreakIndex(std::string_view description, int wrapLimit, const TextWidth &width,
                         size_t hint = 0);

// The two lines a strip draws of a preview text: before and after its LF CR (the second empty
// when there is none).
std::pair<std::string_view, std::string_view> stripLines(std::string_view preview);

// What a strip was last given and what it made of it. The preview depends only on the
// description, the limit and the measure, so while they stay as they were (the usual tick:
// nobody is typing) nothing is measured again.
class Preview
{
public:
    // Sets PreviewText to the description fitted into a strip of that width. measureChanged
    // says that the font measured with is not the one of the last call. True when the text
    // differs from what the last call made of its description.
    bool fit(const std::string &description, int stripWidth, bool measureChanged,
             const TextWidth &width);

    // The description the last call was given, and what it made of it.
    const std::string &description() const { return m_description; }
    const std::string &text() const { return m_text; }

private:
    bool m_valid = false;
    std::string m_description;
    int m_wrapLimit = 0;
    size_t m_breakAt = 0;
    std::string m_text;
};

} // namespace kemdial
