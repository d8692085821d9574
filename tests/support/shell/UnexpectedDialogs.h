// A watch for the whole-program tests that answer no dialog: a modal dialog
// the program raises while the watch is on fails the running test at once,
// naming the dialog's title and text, and is closed as its Cancel would, so
// a test never waits for a click that will not come.
#pragma once

#include <gtk/gtk.h>

#include <string>

// Starts watching, or changes the level: the main loop the test itself runs
// (QuitZavHere's gtk_main) is at mainLevel; every deeper loop is a dialog's.
void FailOnDialogs(unsigned mainLevel = 0);
// Stops watching.
void AllowDialogs();

// The window of the open modal dialog: the one that holds the grab, else any
// shown top-level window but the table's; null when there is none.
GtkWidget *OpenDialog();
// A window's title and the texts of its labels outside its buttons.
std::string DialogText(GtkWidget *dialog);
