// What a call of ShowMyDialog makes sure of before it creates a window, and how it says why it
// shows none.
#pragma once

#include "core/State.h"

#include <string>

// Why this call must show no window, or empty when it can show one: another call is open, or it
// comes from another thread than the first call's, whose message queue the window would need.
std::string whyNoWindow(const kemdial::OpenCall &call);

// Tells the host's developer a line: to a debugger (OutputDebugString), and on standard error
// where the host has one (a console program, or one started with its error output redirected).
void tell(const std::string &line);
