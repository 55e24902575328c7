#pragma once

#include "Preview.h"

namespace kemdial {

// What a tick of Timer1 does. The composer of the page PageMode names runs when anything it
// reads may have changed since it last ran: a control's text or check, the page chosen, or
// ResultText written over elsewhere (the marker, another window). Otherwise it would give the
// same text again, so only the strip is brought up to date, whose font or width may have
// changed meanwhile. With no page chosen nothing happens.
class Refresh
{
public:
    enum Tick { Nothing, ComposeMother, ComposeCPU, StripOnly };

    // A control the composers read has changed.
    void changed() { m_changed = true; }
    // What this tick does, given the strip that the last composition went to.
    Tick tick(const Preview &strip) const;
    // The composer of PageMode's page has just run.
    void composed();

private:
    bool m_changed = true;
    std::string m_page;
};

} // namespace kemdial
