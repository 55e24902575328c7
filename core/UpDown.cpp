/*
 * Keeps a position clamped to its range and writes it as digits, grouped once m_grouped is set.
 */
#include "UpDown.h"

#include <algorithm>

namespace kemdial {

std::u16string groupDigits(int value, const Grouping &grouping)
{
    // Widened before the sign change, as the lowest int has no positive int.
    const std::string digits = std::to_string(value < 0 ? -(long long)value : (long long)value);
    std::u16string text;
    if (value < 0)
        text += u'-';
    for (size_t i = 0; i < digits.size(); ++i) {
        const size_t left = digits.size() - i; // digits from here to the end
        // For 1333 and size 3, left is 3 at i = 1, giving "1", separator, "333".
        if (i > 0 && grouping.size > 0 && left % size_t(grouping.size) == 0)
            text += grouping.separator;
        text += char16_t(digits[i]);
    }
    return text;
}

UpDown::UpDown(int minimum, int maximum, int position)
    : m_minimum(minimum), m_maximum(maximum), m_position(std::clamp(position, minimum, maximum))
{
}

bool UpDown::step(int delta)
{
    const int before = m_position;
    // Added as long long, so a large delta cannot overflow before the clamp.
    m_position = int(std::clamp((long long)m_position + delta, (long long)m_minimum, (long long)m_maximum));
    return m_position != before;
}

std::u16string UpDown::text(const Grouping &grouping) const
{
    return m_grouped ? groupDigits(m_position, grouping) : groupDigits(m_position, Grouping{{}, 0});
}

} // namespace kemdial
