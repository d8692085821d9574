// The pieces every modal dialog of the table is built from: its window with
// the common handlers, texts and pictures from the resources, buttons, and
// the modal run (grab, the one idle call, a nested main loop).
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

extern GtkWidget *gOpenDialog;  // the modal dialog now open, for tests that drive it

std::string DialogText(short id);  // "" for a missing string
// A top-level dialog window transient for the table window, centred, not
// resizable, kept as object data under its own name, with the common focus
// handlers and, for a dialog with a nested loop, the common close handler.
GtkWidget *NewDialogWindow(short titleId, const char *name, bool nestedLoop = true);
// The picture as an image widget; a missing picture is a warning and an empty image.
GtkWidget *DialogPicture(int id);
void SetDialogPicture(GtkWidget *image, int id);
GtkWidget *DialogButton(short labelId, const char *name, GtkWidget *window);
// A row of OK and Cancel spread apart, ending the loop with *ok set or not.
GtkWidget *OkCancelRow(GtkWidget *window, int *ok, guint padding);
// Return as OK (sets *ok) and Escape as Cancel, on their release.
void ConnectOkCancelKeys(GtkWidget *window, int *ok);
// Shows the window, grabs input and runs until a handler ends the loop;
// then the grab and the idle are gone (the caller destroys the window).
void RunModalDialog(GtkWidget *window);
// Destroys the window and lets it disappear.
void CloseDialog(GtkWidget *window);

// A one-column list of texts in a tree view; row selected (-1: none).
GtkWidget *NewTextList(const std::vector<std::string> &rows, int selected);
int SelectedRow(GtkWidget *list);  // -1 when no row is selected
void SelectRow(GtkWidget *list, int row);
