#pragma once

#include "Preview.h"

#include <functional>
#include <string>

namespace kemdial {

// What a tick of Timer1 does, and when the timer runs at all.
//
// The composer of the page PageMode names runs when anything it reads may have changed since it
// last ran: a control's text or check, the page chosen, or ResultText written over elsewhere
// (the marker, another window). Otherwise it would give the same text again, so only the strip
// is brought up to date, whose font or width may have changed meanwhile. With no page chosen
// nothing happens.
//
// A tick that composes nothing has found nothing changed, and the one after it would find the
// same, so it stops the timer; whatever a tick reads starts it again. A front end hands the
// refresh a function that starts (true) or stops (false) the window's timer, reports what
// changes, and otherwise leaves the timer alone. Its windows live on one thread at a time.
class Refresh
{
public:
    enum Tick { Nothing, ComposeMother, ComposeCPU, StripOnly };

    explicit Refresh(std::function<void(bool run)> runTimer);
    ~Refresh();
    Refresh(const Refresh &) = delete;
    Refresh &operator=(const Refresh &) = delete;

    // Every control of the window exists: the timer starts. Until then changes are noted, but
    // start nothing, since a tick would read controls that are not there yet.
    void start();
    // A control the composers read has changed.
    void changed();
    // What a tick reads besides the controls may have changed: the strip's font, scale or width.
    void wake();
    // What this tick does, given the strip that the last composition went to. Nothing and
    // StripOnly stop the timer: this tick brings everything up to date.
    Tick tick(const Preview &strip);
    // The composer of PageMode's page has just run, and written ResultText.
    void composed();
    // The window is closing: its timer stops for good, before the last tick the front end runs.
    void close();

    // PageMode or ResultText has been written, or the current window, whose font measures
    // every strip, has changed its font: every window's next tick looks again.
    static void wakeAll();

private:
    void run(bool running);

    std::function<void(bool)> m_runTimer;
    bool m_started = false, m_running = false, m_closed = false;
    bool m_changed = true;
    std::string m_page;
};

} // namespace kemdial
