#pragma once

// The few pieces of the entry window that Win32 has no control for, or that its controls need
// from the system: the panel, the pictures, the user's digit grouping.

#include "core/UpDown.h"

#include <windows.h>

#include <string_view>

// Child window ids: 100 plus the control's place in the form's table. Below 100 lie IDOK (1)
// and IDCANCEL (2), which the system sends for Enter and Escape of its own accord.
constexpr int FirstControlId = 100;

// The window class of the panels: a raised bevel on the button face colour. A panel passes
// what its children tell their parent (commands, notifications, colour requests) on to the
// window it lies in, where the form's handlers are.
extern const wchar_t *const PanelClass;
void registerPanelClass();
void unregisterPanelClass();

// A picture of the DLL's resources, decoded from its JPEG: name as the form names it, or
// name_2x (name@2x.jpg), drawn at twice the size, when the screen has more than 96 pixels per inch. Null if
// there is none.
struct Picture {
    HBITMAP bitmap = nullptr;
    SIZE size{}; // of the bitmap
    SIZE shown{}; // on the screen: the picture's own size scaled as the window is, by its text height
};
Picture loadPicture(std::string_view name, int dpi, int textHeight);

// How the user's locale groups digits (Control Panel's digit grouping symbol and group size).
kemdial::Grouping userGrouping();
