// What a call of ShowMyDialog makes sure of before it creates a window. Each of these would
// otherwise hang the host, end its process, or break a window that is already open.
#pragma once

#include "core/State.h"

#include <string>

using kemdial::OpenCall;

// Opens /dev/null on whichever of the descriptors 0 to 2 is closed (as a daemon leaves them),
// so that no connection opened later, the display's included, takes one of them and receives
// what the library, Qt or the host writes to standard output or error.
void openStandardDescriptors();

// Why this call must show no window, or empty when it can show one: another call is open, the
// application object lives on another thread or cannot hold windows, or no display answers
// (the one the application object is connected to, or before there is one, any display that
// Qt would try), each within a few seconds.
std::string whyNoWindow(const OpenCall &call);

// Creates the application object when the host has none. Qt's start-up notes that say nothing
// about the host or its display are kept off standard error meanwhile; every other message,
// warnings and errors included, goes where it always goes.
void createApplication();
