/*
 * kemprint: asks an operator for a description through the dialog and writes it to standard
 * output followed by a newline, converted from Windows-1251 to the locale's encoding, or as
 * the library's raw bytes with --raw.
 */
#include <kemdial.h>

#include <errno.h>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <stdio.h>
#include <string.h>

static void usage(FILE *out)
{
    fputs("Usage: kemprint [--raw]\n"
          "Shows the Kemdial entry window and, once it is closed, writes the description\n"
          "entered there to standard output, followed by a newline. The text is converted\n"
          "from Windows-1251 to the encoding of the current locale (LC_ALL, LC_CTYPE, LANG);\n"
          "a character that encoding cannot hold is written as '?'. An empty line means\n"
          "nothing was described.\n"
          "\n"
          "  --raw   write the Windows-1251 bytes as the library returns them, unconverted\n"
          "  --help  show this text\n",
          out);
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
            return 0;
        } else {
            fprintf(stderr, "kemprint: unknown argument '%s'; try 'kemprint --help'\n", argv[i]);
            return 2;
        }
    }
    /* Only the character encoding matters here; keep it even when another category names a
       locale that is not installed. */
    if (!setlocale(LC_ALL, ""))
        setlocale(LC_CTYPE, "");
    /* Taken before the dialog: Qt switches the process to a UTF-8 character type when the
       locale's is another one, but the output is for the caller's terminal. */
    char codeset[64];
    snprintf(codeset, sizeof codeset, "%s", nl_langinfo(CODESET));

    const char *description = ShowMyDialog();
    if (raw)
        fwrite(description, 1, strlen(description), stdout);
    else
        write_converted(description, codeset, stdout);
    putchar('\n');
    if (fflush(stdout) != 0) {
        fprintf(stderr, "kemprint: %s\n", strerror(errno));
        return 1;
    }
    return 0;
}
