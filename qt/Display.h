// Which of Qt's platforms can start, found out before a QApplication is created: Qt ends the
// process when the one it tries cannot (no plugin of that name, no display, no device), and
// waits for good on an X server that accepts a connection and never answers. Shared by the
// library and Kemrun.
#pragma once

#include <chrono>
#include <string>

struct xcb_connection_t;

// How long a display server may take to answer before it counts as not answering.
constexpr std::chrono::seconds answerTimeout{5};

// Why QT_SCALE_FACTOR would break a window Qt starts now, or empty: Qt takes any number, and
// one of zero or below, or one so large that no screen holds the window, leaves it
// crashing or never seen. A value that is no number Qt leaves aside, and so does this.
std::string scaleProblem();

class PlatformCheck
{
public:
    PlatformCheck() = default;
    ~PlatformCheck() { release(); }
    PlatformCheck(const PlatformCheck &) = delete;
    PlatformCheck &operator=(const PlatformCheck &) = delete;

    // Tries QT_QPA_PLATFORM's entries (';' separated, each perhaps with ":arguments") in order,
    // or Qt's default order (Wayland first in a Wayland session, then X): the first that can
    // start is the platform. Each connection it makes is its own and ends within the timeout,
    // except that to an X server that answered, held until release().
    void check();
    // The entry to start Qt with (its "-platform" argument), or empty when none can start.
    const std::string &platform() const { return m_platform; }
    // Why each entry tried before it cannot start ("wayland: …; xcb: …").
    const std::string &problems() const { return m_problems; }
    // Ends the held X connection: once Qt has its own, so that a server that starts afresh
    // when its last client leaves does not do so between this check and Qt's connecting. Lets
    // go of the platform's plugin, which the check loaded, too.
    void release();

private:
    std::string m_platform;
    std::string m_problems;
    xcb_connection_t *m_held = nullptr;
    void *m_plugin = nullptr;
};
