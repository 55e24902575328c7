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
 * and blocks until the window is closed by "Далее" or by its close box.
 *
 * Returns the one-line description as NUL-terminated Windows-1251 text, never NULL (an empty
 * description is an empty string). The text belongs to the library: it stays valid until the
 * next call or until the library is unloaded; copy it to keep it longer.
 *
 * Call it from the thread that runs the host's Qt application, if the host has one; otherwise
 * the library creates an application object for the call and destroys it before returning, and
 * later calls come from the thread of the first.
 */
KEMDIAL_API const char *ShowMyDialog(void);

#ifdef __cplusplus
}
#endif

#endif
