/* Shows the Kemdial window once and prints the description it returns. Build with `make`. */
#include <kemdial.h>
#include <stdio.h>

int main(void)
{
    /* Windows-1251 text, owned by the library and valid until its next call; convert it (with
       iconv, say) before showing it on a UTF-8 terminal. */
    const char *description = ShowMyDialog();
    puts(description);
    return 0;
}
