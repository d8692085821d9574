// Start-up after the application object exists, its deferred second half
// at the first expose, and the shutdown after the main loop.
#pragma once

#include <glib.h>

typedef struct _GtkWidget GtkWidget;

extern GtkWidget *splashwin;  // the splash window while it is up
extern int gInitTime;         // 1 while the splash window is up

void InitStuff();
void LocateGameData();
bool IsInstalledDataIncomplete();
gboolean FinishInit(gpointer);
void CleanupZAV();
