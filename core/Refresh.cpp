/*
 * Keeps a window's timer running only while a tick may find work. Instances enter a shared list
 * when constructed and leave it when destroyed, so wakeAll reaches them all, and each start or
 * stop goes through run, which calls the front end only on a real change of state.
 */
#include "Refresh.h"

#include "State.h"

#include <algorithm>
#include <vector>

namespace kemdial {

namespace {

// Every window's refresh: what one window writes, the others read on their ticks.
std::vector<Refresh *> &refreshes()
{
    static std::vector<Refresh *> all;
    return all;
}

} // namespace

Refresh::Refresh(std::function<void(bool)> runTimer)
    : m_runTimer(std::move(runTimer))
{
    refreshes().push_back(this);
}

Refresh::~Refresh()
{
    std::vector<Refresh *> &all = refreshes();
    all.erase(std::find(all.begin(), all.end(), this));
}

void Refresh::run(bool running)
{
    // Only starting is refused before start or after close; stopping passes at any time.
    if (running && (!m_started || m_closed))
        return;
    if (running != m_running) {
        m_running = running;
        m_runTimer(running);
    }
}

void Refresh::start()
{
    m_started = true;
    run(true);
}

void Refresh::changed()
{
    m_changed = true;
    run(true);
}

void Refresh::wake()
{
    run(true);
}

Refresh::Tick Refresh::tick(const Preview &strip)
{
    Tick tick = PageMode == "Mother" ? ComposeMother : PageMode == "CPU" ? ComposeCPU : Nothing;
    if (tick != Nothing && !m_changed && m_page == PageMode && strip.description() == ResultText)
        tick = StripOnly;
    if (tick == Nothing || tick == StripOnly)
        run(false);
    return tick;
}

void Refresh::composed()
{
    m_changed = false;
    m_page = PageMode;
    // This window is woken too: its next tick can then find nothing changed and stop the timer.
    wakeAll();
}

void Refresh::close()
{
    run(false);
    m_closed = true;
}

void Refresh::wakeAll()
{
    for (Refresh *refresh : refreshes())
        refresh->wake();
}

} // namespace kemdial
