/* A host built as Visual C++ builds one, by clang in its MSVC mode and lld-link with no C runtime:
   its own entry point, the three kernel32 functions it needs declared here (no Windows SDK), and
   ShowMyDialog from the zip's kemdial.h and Kemdial.lib. Writes the description's bytes to
   standard output. Built with stdcall as the default convention (/Gz), so that it links only
   where the header names the DLL's own. */
#include <kemdial.h>

typedef void *HANDLE;
__declspec(dllimport) HANDLE __stdcall GetStdHandle(unsigned long which);
__declspec(dllimport) int __stdcall WriteFile(HANDLE file, const void *bytes, unsigned long size,
                                              unsigned long *written, void *overlapped);
__declspec(dllimport) void __stdcall ExitProcess(unsigned status);

void start(void)
{
    const char *description = ShowMyDialog();
    unsigned long size = 0, written = 0;
    while (description[size])
        ++size;
    WriteFile(GetStdHandle((unsigned long)-11 /* STD_OUTPUT_HANDLE */), description, size, &written, 0);
    ExitProcess(0);
}
