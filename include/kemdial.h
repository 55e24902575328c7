#ifndef KEMDIAL_H
#define KEMDIAL_H

#include "kemdial_version.h"

/* The DLL's convention is __cdecl: named here, a host whose compiler defaults to another one
   (/Gz, /Gr, /Gv) still calls and links it as the DLL exports it. */
#if defined(_WIN32)
#  if defined(KEMDIAL_BUILD)
#    define KEMDIAL_API __declspec(dllexport)
#  else
#    define KEMDIAL_API __declspec(dllimport)
#  endif
#  define KEMDIAL_CALL __cdecl
#else
#  define KEMDIAL_API __attribute__((visibility("default")))
#  define KEMDIAL_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Opens the modal entry window, in which an operator describes a motherboard or a processor,
 * and blocks until the window is closed by "Далее" or by its close box (both commit the page).
 *
 * Returns the one-line description as NUL-terminated Windows-1251 text (code page 1251, on
 * Windows too, whatever the system's ANSI code page), never NULL (an empty description is an
 * empty string). The text belongs to the library and stays valid until the next call; copy it
 * to keep it longer.
 *
 * A call made while another call's window is open is refused, as is one the platform cannot
 * serve (below). A refused call shows no window, writes one line saying why to the standard
 * error where the host has one (on Windows also to a debugger, through OutputDebugString), and
 * returns the last description composed (the previous answer), which looks just like a fresh one;
 * a call refused while another is open gets a copy of its own, which no other call changes.
 *
 * Windows: the window is owned by the window that was active when the call was made, which is
 * active again after it. A call from any thread works while no other call is open. FreeLibrary
 * frees the library's state, its text included: a DLL loaded again starts afresh.
 *
 * Linux: the library is never unloaded (it is linked with -z nodelete): dlclose leaves it, its
 * text and its state in place until the process ends. Make every call on one thread. In a Qt
 * host that is the thread of its QApplication; in any other host the library creates an
 * application object for each call and destroys it before returning, and the thread of the
 * first call, the main thread or a worker, is the one whose calls work from then on (once it
 * has ended, no thread's calls do). An FFI's
 * asynchronous or thread-pool calls (Python's threading, a JavaScript FFI's async calls) break
 * that rule. A call is refused too where no display answers. kemdial(3) gives what a call
 * returns case by case.
 */
KEMDIAL_API const char *KEMDIAL_CALL ShowMyDialog(void);

#ifdef __cplusplus
}
#endif

#endif
