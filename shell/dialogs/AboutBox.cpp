/*
 * Shows the about box as a modal window over the table. It runs a nested main loop that a key
 * release, a button release on the picture or the close button ends. The gAboutBoxShown hook, when
 * set, is called once the box is up and can skip the wait.
 */
#include "shell/dialogs/AboutBox.h"

#include <gtk/gtk.h>

#include "platform/CommonDialogs.h"
#include "shell/players/Statistics.h"
#include "shell/questions/Questions.h"
#include "shell/questions/TextIds.h"
#include "shell/table/ZAVWindow.h"

bool (*gAboutBoxShown)(GtkWidget *window) = nullptr;

namespace {

gboolean Close(GtkWidget *, GdkEvent *, gpointer) {
    // Quits the nested gtk_main in ShowAboutBox, which then removes its grab and destroys the
    // window.
    gtk_main_quit();
    return TRUE;
}

}  // namespace

void ShowAboutBox(unsigned short) {
    // Without the table window there is nothing to be transient for, so nothing is shown.
    if (!gTheWindow || !gTheWindow->window)
        return;
    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // An older resource file has no title for it: the program's name stands in.
    char *title = StringOr(text_id::kAboutTitle, "ZAV");
    gtk_window_set_title(GTK_WINDOW(window), title);
    g_free(title);
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(gTheWindow->window));
    gtk_window_set_modal(GTK_WINDOW(window), TRUE);
    g_signal_connect(window, "focus_in_event", G_CALLBACK(FocusInEvent), nullptr);
    g_signal_connect(window, "focus_out_event", G_CALLBACK(FocusOutEvent), nullptr);
    g_signal_connect(window, "delete_event", G_CALLBACK(commonDeleteEvent), nullptr);
    // An event box takes no key focus: the window gets the keys.
    g_signal_connect(window, "key_release_event", G_CALLBACK(Close), nullptr);

    GtkWidget *box = gtk_event_box_new();
    g_object_set_data(G_OBJECT(window), "eventbox", box);
    gtk_widget_add_events(box, GDK_BUTTON_RELEASE_MASK);
    g_signal_connect(box, "button_release_event", G_CALLBACK(Close), nullptr);
    gtk_container_add(GTK_CONTAINER(window), box);
    // With no picture the empty box gets a 200 by 100 size, leaving an area to click.
    GtkWidget *picture = StatsPicture(32100);
    if (picture)
        gtk_container_add(GTK_CONTAINER(box), picture);
    else
        gtk_widget_set_size_request(box, 200, 100);

    gtk_widget_show_all(window);
    // The window is destroyed in both cases; the grab keeps input on this window only while the
    // nested loop runs.
    if (!gAboutBoxShown || gAboutBoxShown(window)) {
        guint idle = 0;
        commonAddDialogIdle(&idle);
        gtk_grab_add(window);
        gtk_main();
        gtk_grab_remove(window);
        commonRemoveDialogIdle(&idle);
    }
    gtk_widget_destroy(window);
}
