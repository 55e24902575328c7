#ifndef KEMDIAL_H
#define KEMDIAL_H

#include "kemdial_version.h"

#if defined(_WIN32)
#  if defined(KEMDIAL_BUILD)
#    define KEMDIAL_API __declspec(dllexport)
#  else
#    define KEMDIAL_API __declspec(dllimport)
#  endif
#else
#  define KEMDIAL_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Opens the modal entry window, in which an operator describes a motherboard or a processor,
 * and blocks until the window is closed by "Далее" or by its close box (both commit the page).
 *
 * Returns the one-line description as NUL-terminated Windows-1251 text, never NULL (an empty
 * description is an empty string). The text belongs to the library and stays valid until the
 * next call; copy it to keep it longer. On Linux the library is never unloaded (it is linked
 * with -z nodelete): dlclose leaves it, its text and its state in place until the process ends.
 *
 * Make every call on one thread. In a Qt host that is the thread of its QApplication; in any
 * other host the library creates an application object for each call and destroys it before
 * returning, and the thread of the first call, the main thread or a worker, is the one whose
 * calls work from then on.
 * An FFI's asynchronous or thread-pool calls (koffi's .async, Python's threading or
 * concurrent.futures) break that rule: such a call is refused, and so is one made while another
 * call's window is open, or where no display answers. A refused call shows no window, writes
 * one line to stderr saying why, and returns the last description composed (the previous
 * answer), which looks just like a fresh one. kemdial(3) gives what a call returns case by case.
 */
KEMDIAL_API const char *ShowMyDialog(void);

#ifdef __cplusplus
}
#endif

#endif
