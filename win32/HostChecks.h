// What a call of ShowMyDialog makes sure of before it creates a window, and how it says why it
// shows none.
#pragma once

#include "core/State.h"

#include <string>

// Why this call must show no window, or empty when it can show one: another call is open, or
// the process is ending. Any thread may call: the window and its messages belong to the
// calling thread for the call's life, and nothing of them outlives it.
std::string whyNoWindow(const kemdial::OpenCall &call);

// Tells the host's developer a line: to a debugger (OutputDebugString), and on standard error
// where the host has one (a console program, or one started with its error output redirected).
void tell(const std::string &line);
