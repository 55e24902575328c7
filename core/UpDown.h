#pragma once

#include <string>

namespace kemdial {

// How the user's locale groups digits: the separator (under a Russian locale the no-break
// space) and the number of digits in a group.
struct Grouping {
    std::u16string separator;
    int size = 3;
};

// value in decimal digits, grouped from the right.
std::u16string groupDigits(int value, const Grouping &grouping);

// The position of up and down arrows attached to an edit. The edit stays free text: the arrows
// keep a position of their own, which steps by one within the range, never wrapping, and they
// write it into the edit twice over: as plain digits when they are created, and with the user's
// digit grouping once their page has been shown and whenever the position changes.
class UpDown
{
public:
    UpDown(int minimum, int maximum, int position);

    int position() const { return m_position; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    // Moves by delta within the range; true when the position changed, and the edit is to be
    // written again.
    bool step(int delta);
    // The page is shown: from now on the position is written grouped.
    void shown() { m_grouped = true; }

    // What the edit is to hold now.
    std::u16string text(const Grouping &grouping) const;

private:
    int m_minimum, m_maximum, m_position;
    bool m_grouped = false;
};

} // namespace kemdial
