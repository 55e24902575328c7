/*
 * kemprint: asks an operator for a description through the dialog and writes it to standard
 * output followed by a newline, converted from Windows-1251 to the locale's encoding, or as
 * the library's raw bytes with --raw. Its exit status tells a script what happened.
 */
#include <kemdial.h>

#include <errno.h>
#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

enum {
    WRITTEN = 0,
    NOTHING_DESCRIBED = 1,
    USAGE = 2,
    NOT_WRITTEN = 3,
};

static void usage(FILE *out)
{
    fputs("Usage: kemprint [--raw]\n"
          "Shows the Kemdial entry window and, once it is closed, writes the description\n"
          "entered there to standard output, followed by a newline. The text is converted\n"
          "from Windows-1251 to the encoding of the current locale (LC_ALL, LC_CTYPE, LANG);\n"
          "a character that encoding cannot hold is written as '?'.\n"
          "\n"
          "  --raw       write the Windows-1251 bytes as the library returns them, unconverted\n"
          "  -h, --help  show this text\n"
          "  --version   show the version\n"
          "\n"
          "Exit status:\n"
          "  0  the description was written\n"
          "  1  nothing was described, and nothing is written: the window was closed before\n"
          "     a page was chosen (or with every field of the page emptied), or no window\n"
          "     could be shown (then a line from the library on standard error says why)\n"
          "  2  usage error\n"
          "  3  the description cannot be written: standard output closed, read-only or\n"
          "     refusing writes (checked before the window opens), or a disk that filled up\n"
          "     while it was open; also when --help or --version cannot write its text\n",
          out);
}

/* Finds out, before the operator spends any work on a description, whether it could be kept:
   standard output closed, open read-only, or refusing every write (a full device such as
   /dev/full). An empty write goes through the file's own checks without writing anything. */
static int output_refused(void)
{
    return fcntl(STDOUT_FILENO, F_GETFL) == -1 || write(STDOUT_FILENO, "", 0) == -1;
}

/* Says why standard output did not take WHAT, from errno. */
static int not_written(const char *what)
{
    fprintf(stderr, "kemprint: cannot write %s to standard output: %s\n", what, strerror(errno));
    return NOT_WRITTEN;
}

/* Status WRITTEN once all of WHAT has reached standard output; ferror also catches a write
   that failed while the text was still going into the buffer. */
static int written(const char *what)
{
    if (fflush(stdout) != 0 || ferror(stdout))
        return not_written(what);
    return WRITTEN;
}

/* Converts byte by byte: Windows-1251 has one byte per character, so a byte that cannot be
   converted is exactly one character to replace. */
static void write_converted(const char *text, const char *codeset, FILE *out)
{
    iconv_t cd = iconv_open(codeset, "WINDOWS-1251");
    for (const char *p = text; *p; ++p) {
        char converted[8];
        char *in = (char *)p, *to = converted;
        size_t inleft = 1, outleft = sizeof converted;
        if (cd != (iconv_t)-1 && iconv(cd, &in, &inleft, &to, &outleft) != (size_t)-1)
            fwrite(converted, 1, sizeof converted - outleft, out);
        else if (cd == (iconv_t)-1 && (unsigned char)*p < 0x80)
            fputc(*p, out); /* an encoding iconv does not know: keep ASCII at least */
        else
            fputc('?', out);
        if (cd != (iconv_t)-1)
            iconv(cd, NULL, NULL, NULL, NULL);
    }
    if (cd != (iconv_t)-1)
        iconv_close(cd);
}

int main(int argc, char **argv)
{
    int raw = 0;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--raw") == 0) {
            raw = 1;
        } else if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
            usage(stdout);
            return written("the help");
        } else if (strcmp(argv[i], "--version") == 0) {
            printf("kemprint (Kemdial) %d.%d.%d\n", KEMDIAL_VERSION_MAJOR, KEMDIAL_VERSION_MINOR,
                   KEMDIAL_VERSION_PATCH);
            return written("the version");
        } else {
            fprintf(stderr, "kemprint: unknown argument '%s'; try 'kemprint --help'\n", argv[i]);
            return USAGE;
        }
    }
    if (output_refused())
        return not_written("the description");
    /* Only the character encoding matters here; keep it even when another category names a
       locale that is not installed. */
    if (!setlocale(LC_ALL, ""))
        setlocale(LC_CTYPE, "");
    /* Taken before the dialog: Qt switches the process to a UTF-8 character type when the
       locale's is another one, but the output is for the caller's terminal. */
    char codeset[64];
    snprintf(codeset, sizeof codeset, "%s", nl_langinfo(CODESET));

    const char *description = ShowMyDialog();
    /* Empty when no page was chosen, no window could be shown, or every field of the chosen
       page was emptied: in each, there is nothing to keep. */
    if (*description == '\0') {
        fputs("kemprint: nothing described\n", stderr);
        return NOTHING_DESCRIBED;
    }
    if (raw)
        fwrite(description, 1, strlen(description), stdout);
    else
        write_converted(description, codeset, stdout);
    putchar('\n');
    return written("the description");
}
