/* A Windows host that finds ShowMyDialog at run time, as hosts in other languages do
 * (LoadLibrary and GetProcAddress). Each argument is one call, in order:
 *   name     bound by its name, "ShowMyDialog"
 *   ordinal  bound by its ordinal, 1
 *   unload   no call: the DLL is unloaded (FreeLibrary), which must leave none of its window
 *            classes behind, and loaded again
 * After each call, "STEP: DESCRIPTION" is written to standard output, as raw bytes.
 */
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <string.h>

typedef const char *(*ShowMyDialogFunction)(void);

int main(int argc, char **argv)
{
    /* The bytes as the library returns them, with no line end turned into CR LF. */
    _setmode(_fileno(stdout), _O_BINARY);
    HMODULE library = LoadLibraryW(L"Kemdial.dll");
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "unload") == 0) {
            FreeLibrary(library);
            if (GetModuleHandleW(L"Kemdial.dll")) {
                fprintf(stderr, "win_host: Kemdial.dll still loaded\n");
                return 3;
            }
            /* A class left behind would point into the unloaded code. */
            WNDCLASSEXW left = {sizeof left};
            if (GetClassInfoExW(library, L"TForm1", &left) || GetClassInfoExW(library, L"TPanel", &left)) {
                fprintf(stderr, "win_host: a window class of Kemdial.dll outlives it\n");
                return 4;
            }
            library = LoadLibraryW(L"Kemdial.dll");
            continue;
        }
        if (!library) {
            fprintf(stderr, "win_host: Kemdial.dll not loaded (error %lu)\n", GetLastError());
            return 1;
        }
        FARPROC found = NULL;
        if (strcmp(argv[i], "name") == 0)
            found = GetProcAddress(library, "ShowMyDialog");
        else if (strcmp(argv[i], "ordinal") == 0)
            found = GetProcAddress(library, MAKEINTRESOURCEA(1));
        if (!found) {
            fprintf(stderr, "win_host: no ShowMyDialog for '%s'\n", argv[i]);
            return 2;
        }
        const char *description = ((ShowMyDialogFunction)(void (*)(void))found)();
        printf("%s: %s\n", argv[i], description ? description : "(null)");
        fflush(stdout);
    }
    FreeLibrary(library);
    return 0;
}
