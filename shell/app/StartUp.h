// Start-up after the application object exists, its deferred second half
// at the first expose, and the shutdown after the main loop.
#pragma once

#include <glib.h>

typedef struct _GtkWidget GtkWidget;

extern GtkWidget *splashwin;  // the splash window while it is up
extern int gInitTime;         // 1 while the splash window is up

// The window, the preferences and the table's views asked of the X server;
// InitStuff, after SDL has started, does the rest.
void AskForTheTable();
void InitStuff();
void LocateGameData();
bool IsInstalledDataIncomplete();
gboolean FinishInit(gpointer);
void CleanupZAV();
