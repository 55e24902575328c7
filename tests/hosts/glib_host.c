/* A C host with a GLib main loop, as GTK hosts have: it calls ShowMyDialog at once, then again
 * for every line it reads from standard input, running its loop in between; at the end of its
 * input it ends. After each call, "call: DESCRIPTION" is written to standard output at once. */
#include <kemdial.h>

#include <glib.h>
#include <stdio.h>

static void call(void)
{
    printf("call: %s\n", ShowMyDialog());
    fflush(stdout);
}

static gboolean on_input(GIOChannel *input, GIOCondition condition, gpointer loop)
{
    (void)condition;
    gchar *line = NULL;
    if (g_io_channel_read_line(input, &line, NULL, NULL, NULL) != G_IO_STATUS_NORMAL) {
        g_main_loop_quit(loop);
        return G_SOURCE_REMOVE;
    }
    g_free(line);
    call();
    return G_SOURCE_CONTINUE;
}

int main(void)
{
    GMainLoop *loop = g_main_loop_new(NULL, FALSE);
    call();
    GIOChannel *input = g_io_channel_unix_new(0);
    g_io_add_watch(input, G_IO_IN | G_IO_HUP, on_input, loop);
    g_main_loop_run(loop);
    g_io_channel_unref(input);
    g_main_loop_unref(loop);
    return 0;
}
