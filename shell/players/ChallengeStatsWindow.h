// The ranking of the challenge in play, shown in place of the statistics.
#pragma once

typedef struct _GtkWidget GtkWidget;

void ViewChallengeStatistics();
// Test seam: called when the ranking window is shown; false closes it
// without waiting for the player.
extern bool (*gChallengeWindowShown)(GtkWidget *window);
