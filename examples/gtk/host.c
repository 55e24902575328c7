/* A GTK 3 host: a window whose button asks the operator for a description, shows it under the
   button and prints it, in the encoding of the caller's locale. Build with `make`. */
#include <kemdial.h>

#include <gtk/gtk.h>

static void describe(GtkButton *button, gpointer label)
{
    GtkWidget *window = gtk_widget_get_toplevel(GTK_WIDGET(button));
    /* The call runs its window's event loop on GLib's main context, the one this window's
       events come through too: the window goes on drawing itself, and it would go on taking
       clicks. A second click on the button would call again while the first call is open,
       and that call is refused (a line on stderr, and at once the description as it stands).
       Insensitive, the window takes none. */
    gtk_widget_set_sensitive(window, FALSE);
    const char *description = ShowMyDialog(); /* Windows-1251, valid until the next call */
    gtk_widget_set_sensitive(window, TRUE);

    gchar *text = g_convert(description, -1, "UTF-8", "WINDOWS-1251", NULL, NULL, NULL);
    gtk_label_set_text(GTK_LABEL(label), text);
    g_print("%s\n", text); /* g_print writes UTF-8 text in the locale's encoding */
    g_free(text);
}

/* Closing the window while a call is open would destroy the label that call's end writes to. */
static gboolean refuse_close_while_calling(GtkWidget *window, GdkEvent *event, gpointer data)
{
    (void)event;
    (void)data;
    return !gtk_widget_get_sensitive(window);
}

int main(int argc, char *argv[])
{
    gtk_init(&argc, &argv);
    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Kemdial from GTK");
    gtk_window_set_default_size(GTK_WINDOW(window), 320, 80);
    GtkWidget *box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    GtkWidget *button = gtk_button_new_with_label("Describe a part");
    GtkWidget *label = gtk_label_new("");
    gtk_label_set_selectable(GTK_LABEL(label), TRUE);
    gtk_box_pack_start(GTK_BOX(box), button, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), label, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(window), box);

    g_signal_connect(button, "clicked", G_CALLBACK(describe), label);
    g_signal_connect(window, "delete-event", G_CALLBACK(refuse_close_while_calling), NULL);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
