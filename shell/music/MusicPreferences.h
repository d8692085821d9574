// The music preferences dialog: the external player, the focus option, the
// volume and the current player's play order, with a preview of any song.
#pragma once

typedef struct _GtkWidget GtkWidget;

void DisplayMusicPreferences();

// The slider shows the music volume (0 to 256) as a percentage. The
// percentage set is kept cut to the volume's scale, and shown again rounded
// to the nearest, so that every percentage comes back as it was set.
short MusicVolumeOfPercent(int percent);
int PercentOfMusicVolume(short volume);
// Test seam: called once the dialog is shown; false closes it at once
// (as Cancel) without waiting for the player.
extern bool (*gMusicDialogShown)(GtkWidget *window);
