#include "Refresh.h"

#include "State.h"

namespace kemdial {

Refresh::Tick Refresh::tick(const Preview &strip) const
{
    if (PageMode != "Mother" && PageMode != "CPU")
        return Nothing;
    if (!m_changed && m_page == PageMode && strip.description() == ResultText)
        return StripOnly;
    return PageMode == "Mother" ? ComposeMother : ComposeCPU;
}

void Refresh::composed()
{
    m_changed = false;
    m_page = PageMode;
}

} // namespace kemdial
