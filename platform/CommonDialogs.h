// The handlers every modal dialog shares: its buttons end the nested main
// loop and set the result flags, Return and Escape act as its buttons, its
// focus pauses and resumes the music, and one idle call lets the music go on.
#pragma once

#include <gtk/gtk.h>

void commonOkPressed(GtkWidget *, void *flag);  // *(int *)flag := 1, loop ends
void commonCancelPressed(GtkWidget *);          // loop ends, flags untouched
// "delete_event": ends the loop and keeps the window (its owner destroys it).
gboolean commonDeleteEvent(GtkWidget *, GdkEvent *, gpointer);
gboolean commonDeleteEventPlain();
void commonCheckToggled(GtkWidget *, void *flag);  // 0 becomes 1, anything else 0

// "key_press_event": swallows Return and Escape so that a button never acts
// on the press; the release handlers act only on a press this dialog saw.
gboolean commonKeyPress(GtkWidget *, GdkEventKey *, void *);
// "key_release_event" of a message dialog: Return ends the loop like Cancel.
gboolean commonKeyRelease1(GtkWidget *, GdkEventKey *, void *);
// "key_release_event" of a dialog with a choice: Return is OK, Escape Cancel.
gboolean commonKeyRelease2(GtkWidget *, GdkEventKey *, void *flag);
// What a release means after commonKeyPress: 1 Return, -1 Escape, 0 nothing.
int commonKeyReleaseChoice(GtkWidget *, GdkEventKey *);

gboolean FocusInEvent(GtkWidget *, GdkEventFocus *, void *);   // the application's DialogFocus(true)
gboolean FocusOutEvent(GtkWidget *, GdkEventFocus *, void *);  // the application's DialogFocus(false)

// Idle function added when a dialog opens: one DialogIdle of the
// application, then it is gone.
// idleId points at the id the dialog keeps; it is cleared here, so the
// dialog removes the idle only while the id is still nonzero.
gboolean commonDialogIdle(void *idleId);
void commonAddDialogIdle(guint *idleId);
void commonRemoveDialogIdle(guint *idleId);
