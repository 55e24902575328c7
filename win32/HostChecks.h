// How a call of ShowMyDialog, or the site setting, tells the host's developer a line.
#pragma once

#include <string>
#include <string_view>

// Tells the host's developer a line: to a debugger (OutputDebugString), and on standard error
// where the host has one (a console program, or one started with its error output redirected).
void tell(const std::string &line);

// Tells the one line of a call that shows no window, saying why.
void refuse(std::string_view why);
