/*
 * A host that loads the library at run time, calls it, unloads it, and does it all again.
 * Usage: unload_host LIBRARY. Writes one line per call, "call N: [description]", and one per
 * unload saying whether the library is still mapped ("kept") or gone ("unloaded").
 */
#include <dlfcn.h>
#include <stdio.h>

typedef const char *(*ShowMyDialogFunction)(void);

int main(int argc, char **argv)
{
    if (argc != 2) {
        fputs("usage: unload_host LIBRARY\n", stderr);
        return 2;
    }
    for (int round = 1; round <= 2; ++round) {
        void *library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            fprintf(stderr, "unload_host: %s\n", dlerror());
            return 2;
        }
        ShowMyDialogFunction show = (ShowMyDialogFunction)dlsym(library, "ShowMyDialog");
        if (!show) {
            fprintf(stderr, "unload_host: %s\n", dlerror());
            return 2;
        }
        const char *description = show();
        printf("call %d: [%s]\n", round, description ? description : "(null)");
        fflush(stdout);
        if (dlclose(library) != 0) {
            fprintf(stderr, "unload_host: %s\n", dlerror());
            return 2;
        }
        /* RTLD_NOLOAD finds the library only if it is still mapped, and then holds it again. */
        void *still = dlopen(argv[1], RTLD_NOW | RTLD_NOLOAD);
        printf("unload %d: %s\n", round, still ? "kept" : "unloaded");
        fflush(stdout);
        if (still)
            dlclose(still);
    }
    return 0;
}
