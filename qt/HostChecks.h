// What a call of ShowMyDialog makes sure of before it creates a window. Each of these would
// otherwise hang the host, end its process, or break a window that is already open.
#pragma once

#include "Display.h"
#include "core/State.h"

#include <string>
#include <string_view>

class QApplication;
class QUrl;

// Whether this process was forked, without exec, from the one the library was loaded into. Such
// a child holds a copy of its parent's Qt: its connections (the display's among them, shared
// with the parent) and its locks, in whatever state another thread of the parent left them.
bool inForkedChild();

// Writes the one line a call that shows no window leaves on standard error, saying why, in a
// single write to descriptor 2 (no lock or buffer of the C library's, so a forked child can
// use it too).
void refuse(std::string_view why);

using kemdial::OpenCall;

// Opens /dev/null on whichever of the descriptors 0 to 2 is closed (as a daemon leaves them),
// so that no connection opened later, the display's included, takes one of them and receives
// what the library, Qt or the host writes to standard output or error.
void openStandardDescriptors();

// Why this call must show no window, or empty when it can show one: another call is open or the
// process is ending, the application object lives on another thread (or, when there is none,
// the library's first one did) or cannot hold windows, or no display answers (the one the
// application object is connected to, or when there is none, any platform that Qt would try,
// checked by display), each within a few seconds.
std::string whyNoWindow(const OpenCall &call, PlatformCheck &display);

// The application object a call shows its window with: the host's when it has one, else one
// created for this call alone and destroyed at its end. So no connection of the library's to a
// display outlives a call: Qt ends the process when a display server or compositor it is
// connected to goes away, even between calls (Wayland's connection is read on a thread of
// Qt's own, and X's by the host's event loop when that is GLib's).
// Qt's notes that say nothing about the host or its display are kept off standard error while
// it is created; every other message, warnings and errors included, goes where it always goes.
// It starts on the platform display found, and lets display's connection go once it has its own.
class CallApplication
{
public:
    explicit CallApplication(PlatformCheck &display);
    ~CallApplication();
    CallApplication(const CallApplication &) = delete;
    CallApplication &operator=(const CallApplication &) = delete;

private:
    QApplication *m_created = nullptr;
    int m_pixmapCacheLimit = 0; // the host's, while the call's application does without
    bool m_busNamed = false;    // DBUS_SESSION_BUS_ADDRESS set for the call, where none was
};

// Opens url with the desktop's handler, keeping off standard error the notes of Qt's that are
// kept off it at start-up, which Qt's desktop services print again as they look for a handler.
void openUrlQuietly(const QUrl &url);
