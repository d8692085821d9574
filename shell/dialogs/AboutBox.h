// The about box: the program's picture until a click or a key.
#pragma once

typedef struct _GtkWidget GtkWidget;

void ShowAboutBox(unsigned short);  // the argument has no effect
// Test seam: called when the box is shown; false closes it without waiting.
extern bool (*gAboutBoxShown)(GtkWidget *window);
