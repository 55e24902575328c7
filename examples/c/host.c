/* Shows the Kemdial window once and prints the description it returns, in the encoding of the
   caller's locale. Build with `make`. */
#include <kemdial.h>

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(void)
{
    setlocale(LC_ALL, "");
    /* Windows-1251 text, owned by the library and valid until its next call. */
    const char *description = ShowMyDialog();

    /* A terminal shows the locale's encoding, UTF-8 on most systems: convert to it. A
       character the locale cannot hold becomes the nearest one, or "?". */
    char target[64];
    snprintf(target, sizeof target, "%s//TRANSLIT", nl_langinfo(CODESET));
    iconv_t to_locale = iconv_open(target, "WINDOWS-1251");
    size_t in_left = strlen(description), out_left = 4 * in_left;
    char *converted = malloc(out_left + 1);
    char *in = (char *)description, *out = converted;
    if (to_locale == (iconv_t)-1 || converted == NULL ||
        iconv(to_locale, &in, &in_left, &out, &out_left) == (size_t)-1) {
        perror("converting the description");
        return 1;
    }
    *out = '\0';
    puts(converted);
    free(converted);
    iconv_close(to_locale);
    return 0;
}
