/*
 * Shared GTK handlers for modal dialogs that run a nested main loop: buttons, window close and
 * keys end the loop with gtk_main_quit, and the answer goes into an int flag the dialog owns.
 * Return and Escape take two steps: commonKeyPress stores the key on the dialog and swallows it,
 * and a release acts only when SawPress finds that same key stored. The focus handlers and the
 * one-shot idle pass through to the global application only when it exists.
 */
#include "platform/CommonDialogs.h"

#include "platform/WEXApp.h"

namespace {

// The object-data key where commonKeyPress stores the pressed keyval as a pointer-sized integer;
// with nothing stored, the lookup reads back 0, and 0 matches neither Return nor Escape.
const char kPressedKey[] = "zav-dialog-pressed-key";

bool IsReturn(guint keyval) { return keyval == 0xFF0D || keyval == 0xFF8D; }  // Return, keypad Enter
bool IsEscape(guint keyval) { return keyval == 0xFF1B; }

// True when this dialog saw the press of this key; the memory is used up.
bool SawPress(GtkWidget *dialog, guint keyval) {
    guint pressed = GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(dialog), kPressedKey));
    // The stored key is cleared before the comparison, so each press answers one release. For
    // example, press and release Return gives true, but a second release with no new press gives
    // false.
    g_object_set_data(G_OBJECT(dialog), kPressedKey, nullptr);
    return pressed == keyval;
}

}  // namespace

void commonOkPressed(GtkWidget *, void *flag) {
    if (flag)
        *static_cast<int *>(flag) = 1;
    gtk_main_quit();
}

void commonCancelPressed(GtkWidget *) { gtk_main_quit(); }

gboolean commonDeleteEvent(GtkWidget *, GdkEvent *, gpointer) { return commonDeleteEventPlain(); }

gboolean commonDeleteEventPlain() {
    gtk_main_quit();
    return TRUE;
}

void commonCheckToggled(GtkWidget *, void *flag) {
    int *f = static_cast<int *>(flag);
    if (f)
        *f = *f == 0 ? 1 : 0;
}

gboolean commonKeyPress(GtkWidget *dialog, GdkEventKey *event, void *) {
    if (!IsReturn(event->keyval) && !IsEscape(event->keyval))
        return FALSE;
    g_object_set_data(G_OBJECT(dialog), kPressedKey, GUINT_TO_POINTER(event->keyval));
    return TRUE;
}

gboolean commonKeyRelease1(GtkWidget *dialog, GdkEventKey *event, void *) {
    if (IsReturn(event->keyval) && SawPress(dialog, event->keyval))
        gtk_main_quit();
    return TRUE;
}

int commonKeyReleaseChoice(GtkWidget *dialog, GdkEventKey *event) {
    if (IsReturn(event->keyval) && SawPress(dialog, event->keyval))
        return 1;
    if (IsEscape(event->keyval) && SawPress(dialog, event->keyval))
        return -1;
    return 0;
}

gboolean commonKeyRelease2(GtkWidget *dialog, GdkEventKey *event, void *flag) {
    const int choice = commonKeyReleaseChoice(dialog, event);
    if (choice == 1)
        commonOkPressed(dialog, flag);
    else if (choice == -1)
        commonCancelPressed(dialog);
    return TRUE;
}

gboolean FocusInEvent(GtkWidget *, GdkEventFocus *, void *) {
    if (gWEXApp)
        gWEXApp->DialogFocus(true);
    return TRUE;
}

gboolean FocusOutEvent(GtkWidget *, GdkEventFocus *, void *) {
    if (gWEXApp)
        gWEXApp->DialogFocus(false);
    return TRUE;
}

gboolean commonDialogIdle(void *idleId) {
    if (idleId)
        *static_cast<guint *>(idleId) = 0;
    if (gWEXApp)
        gWEXApp->DialogIdle();
    // Returning FALSE removes this idle source after its one run.
    return FALSE;
}

void commonAddDialogIdle(guint *idleId) { *idleId = g_idle_add(commonDialogIdle, idleId); }

void commonRemoveDialogIdle(guint *idleId) {
    // Zero means no idle is pending; resetting the id either way makes a second call do nothing.
    if (*idleId)
        g_source_remove(*idleId);
    *idleId = 0;
}
