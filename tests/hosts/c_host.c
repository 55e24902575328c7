/* The smallest C caller: shows the dialog once and writes what came back, as raw bytes. */
#include <kemdial.h>
#include <stdio.h>
#include <string.h>

int main(void)
{
    const char *description = ShowMyDialog();
    if (description == NULL)
        return 1;
    fwrite(description, 1, strlen(description), stdout);
    return 0;
}
