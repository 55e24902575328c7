/*
 * kemprint for Windows: asks an operator for a description through the dialog and writes it to
 * standard output followed by a line end, converted from Windows-1251 to the system's ANSI code
 * page (or, on a console, shown as the console shows Unicode), or as the library's raw bytes
 * with --raw. Its options and exit statuses are those of kemprint on Linux.
 */
#include <kemdial.h>

#include <windows.h>

#include <stdio.h>
#include <string.h>

enum {
    WRITTEN = 0,
    NOTHING_DESCRIBED = 1,
    USAGE = 2,
    NOT_WRITTEN = 3,
};

static const char usage[] =
    "Usage: kemprint [--raw]\r\n"
    "Shows the Kemdial entry window and, once it is closed, writes the description\r\n"
    "entered there to standard output, followed by a line end (CR LF). The text is\r\n"
    "converted from Windows-1251 to the system's ANSI code page, a character that code\r\n"
    "page cannot hold written as '?'; on a console it is shown as it is.\r\n"
    "\r\n"
    "  --raw      write the Windows-1251 bytes as the library returns them, unconverted\r\n"
    "  --help     show this text\r\n"
    "  --version  show the version\r\n"
    "\r\n"
    "Exit status:\r\n"
    "  0  the description was written\r\n"
    "  1  nothing was described, and nothing is written: the window was closed before\r\n"
    "     a page was chosen (or with every field of the page emptied), or no window\r\n"
    "     could be shown (then a line from the library on standard error says why)\r\n"
    "  2  usage error\r\n"
    "  3  the description cannot be written: standard output closed or read-only\r\n"
    "     (checked before the window opens), or a disk that filled up while it was open\r\n";

static HANDLE out, err;

static int put(HANDLE to, const void *bytes, DWORD size)
{
    DWORD written = 0;
    return WriteFile(to, bytes, size, &written, NULL) && written == size;
}

static void say(const char *line)
{
    if (err != NULL && err != INVALID_HANDLE_VALUE)
        put(err, line, (DWORD)strlen(line));
}

/* Finds out, before the operator spends any work on a description, whether it could be kept:
   standard output closed, or open for reading only. An empty write goes through the handle's
   own checks without writing anything. */
static int output_refused(void)
{
    return out == NULL || out == INVALID_HANDLE_VALUE || !put(out, "", 0);
}

/* Says why standard output did not take the description. */
static int not_written(DWORD error)
{
    /* In English, as kemprint's own words are, where the system has the message in English:
       standard error may be a console, whose code page is not the ANSI one. */
    char reason[256] = "";
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    if (!FormatMessageA(flags, NULL, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reason, sizeof reason, NULL)
        && !FormatMessageA(flags, NULL, error, 0, reason, sizeof reason, NULL))
        snprintf(reason, sizeof reason, "error %lu", (unsigned long)error);
    reason[strcspn(reason, "\r\n")] = '\0';
    char line[400];
    snprintf(line, sizeof line, "kemprint: cannot write the description to standard output: %s\r\n", reason);
    say(line);
    return NOT_WRITTEN;
}

/* Windows-1251 has one byte per character, so the description converts to as many UTF-16
   characters; in the ANSI code page each that it cannot hold becomes '?'. */
static int write_converted(const char *description)
{
    const int length = (int)strlen(description);
    WCHAR *text = HeapAlloc(GetProcessHeap(), 0, (length + 2) * sizeof(WCHAR));
    if (!text)
        return 0;
    MultiByteToWideChar(1251, 0, description, length, text, length);
    text[length] = L'\r';
    text[length + 1] = L'\n';
    DWORD mode;
    int done;
    if (GetConsoleMode(out, &mode)) {
        DWORD written = 0;
        done = WriteConsoleW(out, text, length + 2, &written, NULL) && written == (DWORD)length + 2;
    } else {
        const int size = WideCharToMultiByte(CP_ACP, 0, text, length + 2, NULL, 0, "?", NULL);
        char *bytes = HeapAlloc(GetProcessHeap(), 0, size > 0 ? size : 1);
        done = bytes && WideCharToMultiByte(CP_ACP, 0, text, length + 2, bytes, size, "?", NULL) == size
               && put(out, bytes, (DWORD)size);
        if (bytes)
            HeapFree(GetProcessHeap(), 0, bytes);
    }
    HeapFree(GetProcessHeap(), 0, text);
    return done;
}

int main(int argc, char **argv)
{
    out = GetStdHandle(STD_OUTPUT_HANDLE);
    err = GetStdHandle(STD_ERROR_HANDLE);
    int raw = 0;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--raw") == 0) {
            raw = 1;
        } else if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
            return put(out, usage, sizeof usage - 1) ? WRITTEN : not_written(GetLastError());
        } else if (strcmp(argv[i], "--version") == 0) {
            char version[64];
            snprintf(version, sizeof version, "kemprint (Kemdial) %d.%d.%d\r\n", KEMDIAL_VERSION_MAJOR,
                     KEMDIAL_VERSION_MINOR, KEMDIAL_VERSION_PATCH);
            return put(out, version, (DWORD)strlen(version)) ? WRITTEN : not_written(GetLastError());
        } else {
            char line[400];
            snprintf(line, sizeof line, "kemprint: unknown argument '%.300s'; try 'kemprint --help'\r\n", argv[i]);
            say(line);
            return USAGE;
        }
    }
    if (output_refused())
        return not_written(out == NULL || out == INVALID_HANDLE_VALUE ? ERROR_INVALID_HANDLE : GetLastError());

    const char *description = ShowMyDialog();
    /* Empty when no page was chosen, no window could be shown, or every field of the chosen
       page was emptied: in each, there is nothing to keep. */
    if (*description == '\0') {
        say("kemprint: nothing described\r\n");
        return NOTHING_DESCRIBED;
    }
    const int done = raw ? put(out, description, (DWORD)strlen(description)) && put(out, "\r\n", 2)
                         : write_converted(description);
    return done ? WRITTEN : not_written(GetLastError());
}
