// The music preferences dialog: the external player, the focus option, the
// volume and the current player's play order, with a preview of any song.
#pragma once

typedef struct _GtkWidget GtkWidget;

void DisplayMusicPreferences();
// Test seam: called once the dialog is shown; false closes it at once
// (as Cancel) without waiting for the player.
extern bool (*gMusicDialogShown)(GtkWidget *window);
