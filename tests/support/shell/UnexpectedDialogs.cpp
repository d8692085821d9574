/*
 * Watches for modal dialogs that a whole-program test does not expect, reports them, and closes
 * them. FailOnDialogs installs one 100 ms timeout, and AllowDialogs removes it. On each tick,
 * Watch compares the GTK main-loop depth with the test's own level. A deeper loop means a dialog
 * is running, so Watch records a test failure that describes it through OpenDialog and DialogText.
 * It then quits that inner loop.
 */
#include "tests/support/shell/UnexpectedDialogs.h"

#include <gtest/gtest.h>

#include "shell/table/ZAVWindow.h"

namespace {

// A value of 0 means no watch is installed. FailOnDialogs checks it, so calling FailOnDialogs
// again only changes sMainLevel.
guint sWatch = 0;
unsigned sMainLevel = 0;

// Returns before recursing, so a button's own label children never add text. Labels with empty
// text are also skipped.
void AddTexts(GtkWidget *w, gpointer texts) {
    if (GTK_IS_BUTTON(w))
        return;
    std::string &text = *static_cast<std::string *>(texts);
    if (GTK_IS_LABEL(w)) {
        const char *label = gtk_label_get_text(GTK_LABEL(w));
        if (label && label[0])
            text += std::string(" \"") + label + "\"";
    }
    if (GTK_IS_CONTAINER(w))
        gtk_container_foreach(GTK_CONTAINER(w), AddTexts, texts);
}

// When there is no table window yet, this is false, so every window can count as a dialog.
bool IsTableWindow(GtkWidget *w) { return gTheWindow && w == gTheWindow->window; }

// Every modal dialog here runs a main loop of its own; a timeout is
// dispatched by the innermost loop, so quitting it ends the dialog.
gboolean Watch(gpointer) {
    // Returning TRUE keeps the timeout alive. At or below the test's own level, no dialog's loop
    // is running.
    if (static_cast<unsigned>(gtk_main_level()) <= sMainLevel)
        return TRUE;
    GtkWidget *dialog = OpenDialog();
    ADD_FAILURE() << "The program raised a dialog no test answers: "
                  << (dialog ? DialogText(dialog) : "a main loop of its own, with no window shown")
                  << "; it is closed as Cancel would.";
    // Ends only the innermost loop, which is the dialog's. The watch stays installed to catch the
    // next dialog.
    gtk_main_quit();
    return TRUE;
}

}  // namespace

void FailOnDialogs(unsigned mainLevel) {
    sMainLevel = mainLevel;
    // Often enough to fail at once, seldom enough to cost nothing.
    if (!sWatch)
        sWatch = g_timeout_add(100, Watch, nullptr);
}

void AllowDialogs() {
    if (sWatch)
        g_source_remove(sWatch);
    // Zeroing the id lets a later FailOnDialogs install a new timeout.
    sWatch = 0;
}

GtkWidget *OpenDialog() {
    // The window holding the grab is preferred, unless it is the table window, in which case the
    // search moves on.
    if (GtkWidget *grabbed = gtk_grab_get_current()) {
        GtkWidget *top = gtk_widget_get_toplevel(grabbed);
        if (!IsTableWindow(top))
            return top;
    }
    GtkWidget *shown = nullptr;
    GList *windows = gtk_window_list_toplevels();
    // The loop stops at the first match. The type check leaves out popup windows.
    for (GList *w = windows; w && !shown; w = w->next) {
        GtkWidget *window = GTK_WIDGET(w->data);
        if (!IsTableWindow(window) && GTK_WIDGET_VISIBLE(window) &&
            gtk_window_get_window_type(GTK_WINDOW(window)) == GTK_WINDOW_TOPLEVEL)
            shown = window;
    }
    g_list_free(windows);
    return shown;
}

std::string DialogText(GtkWidget *dialog) {
    const char *title = GTK_IS_WINDOW(dialog) ? gtk_window_get_title(GTK_WINDOW(dialog)) : nullptr;
    // The title is always quoted, giving an empty pair of quotes when the window has none.
    std::string text = std::string("\"") + (title ? title : "") + "\"";
    if (GTK_IS_CONTAINER(dialog))
        gtk_container_foreach(GTK_CONTAINER(dialog), AddTexts, &text);
    return text;
}
