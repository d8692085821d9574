/*
 * Supplies the shared pieces of the table's modal dialogs and the loop that runs them. A caller
 * makes the window with NewDialogWindow, adds resource texts, pictures, buttons from OkCancelRow
 * or DialogButton and lists from NewTextList, wires the keys with ConnectOkCancelKeys, then calls
 * RunModalDialog, which shows the window, grabs input and runs a nested main loop until a handler
 * quits it. The caller destroys the window afterwards, and CloseDialog also processes pending
 * events. gOpenDialog is shared across runs: it names the innermost running dialog and is restored
 * when a nested run returns.
 */
#include "shell/questions/DialogParts.h"

#include "platform/CommonDialogs.h"
#include "platform/WEXImage.h"
#include "platform/WEXResources.h"
#include "platform/View.h"
#include "rendering/ZAVServices.h"
#include "shell/questions/TextIds.h"

// Null while no dialog run by RunModalDialog is in its loop.
GtkWidget *gOpenDialog = nullptr;

std::string DialogText(short id) {
    char *text = nullptr;
    return GetStringResource(id, &text) && text ? text : "";
}

GtkWidget *NewDialogWindow(short titleId, const char *name, bool nestedLoop) {
    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // Stored on itself under name, so g_object_get_data(window, name) returns the window itself.
    g_object_set_data(G_OBJECT(window), name, window);
    gtk_window_set_title(GTK_WINDOW(window), DialogText(titleId).c_str());
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
    if (WEXWindow *table = gServices().TableWindow(); table && table->window)
        gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(table->window));
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    // Only a dialog with a nested loop is modal and gets commonDeleteEvent; otherwise GTK's
    // default delete handling applies.
    gtk_window_set_modal(GTK_WINDOW(window), nestedLoop);
    if (nestedLoop)
        g_signal_connect(window, "delete_event", G_CALLBACK(commonDeleteEvent), nullptr);
    g_signal_connect(window, "focus_in_event", G_CALLBACK(FocusInEvent), nullptr);
    g_signal_connect(window, "focus_out_event", G_CALLBACK(FocusOutEvent), nullptr);
    return window;
}

// The table's GdkWindow is passed when there is one. A failed load clears the image so no earlier
// picture stays in it; on success the image keeps its own references and this function's are
// dropped.
void SetDialogPicture(GtkWidget *image, int id) {
    GdkPixmap *pixmap = nullptr;
    GdkBitmap *mask = nullptr;
    WEXWindow *table = gServices().TableWindow();
    LoadPixmap(table ? table->window : nullptr, id, &pixmap, &mask);
    if (!pixmap) {
        g_warning("Couldn't create pixmap %d", id);
        gtk_image_clear(GTK_IMAGE(image));
        return;
    }
    gtk_image_set_from_pixmap(GTK_IMAGE(image), pixmap, mask);
    g_object_unref(pixmap);
    if (mask)
        g_object_unref(mask);
}

GtkWidget *DialogPicture(int id) {
    GtkWidget *image = gtk_image_new();
    SetDialogPicture(image, id);
    return image;
}

GtkWidget *DialogButton(short labelId, const char *name, GtkWidget *window) {
    GtkWidget *button = gtk_button_new_with_label(DialogText(labelId).c_str());
    // 80 pixels wide at natural height, and kept on the window under name.
    gtk_widget_set_size_request(button, 80, -1);
    g_object_set_data(G_OBJECT(window), name, button);
    return button;
}

// Cancel's handler gets no pointer, so only OK can set *ok; ok must stay valid until the loop
// ends.
GtkWidget *OkCancelRow(GtkWidget *window, int *ok, guint padding) {
    GtkWidget *buttons = gtk_hbutton_box_new();
    gtk_button_box_set_layout(GTK_BUTTON_BOX(buttons), GTK_BUTTONBOX_SPREAD);
    GtkWidget *okButton = DialogButton(text_id::kOk, "ok", window);
    GtkWidget *cancelButton = DialogButton(text_id::kCancel, "cancel", window);
    gtk_box_pack_start(GTK_BOX(buttons), okButton, FALSE, FALSE, padding);
    gtk_box_pack_start(GTK_BOX(buttons), cancelButton, FALSE, FALSE, padding);
    g_signal_connect(okButton, "clicked", G_CALLBACK(commonOkPressed), ok);
    g_signal_connect(cancelButton, "clicked", G_CALLBACK(commonCancelPressed), nullptr);
    return buttons;
}

void ConnectOkCancelKeys(GtkWidget *window, int *ok) {
    g_signal_connect(window, "key_press_event", G_CALLBACK(commonKeyPress), nullptr);
    // Only the release handler is given ok.
    g_signal_connect(window, "key_release_event", G_CALLBACK(commonKeyRelease2), ok);
}

void RunModalDialog(GtkWidget *window) {
    gtk_widget_show_all(window);
    gtk_grab_add(window);
    guint idle = 0;
    commonAddDialogIdle(&idle);
    // The outer dialog is saved and restored around the loop, so after a nested dialog returns
    // gOpenDialog again names the one still running.
    GtkWidget *outer = gOpenDialog;
    gOpenDialog = window;
    gtk_main();
    gOpenDialog = outer;
    commonRemoveDialogIdle(&idle);
    gtk_grab_remove(window);
}

void CloseDialog(GtkWidget *window) {
    gtk_widget_destroy(window);
    // Processes pending events without blocking, so the destroyed window disappears before the
    // caller goes on.
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}

GtkWidget *NewTextList(const std::vector<std::string> &rows, int selected) {
    GtkListStore *store = gtk_list_store_new(1, G_TYPE_STRING);
    for (const std::string &text : rows) {
        GtkTreeIter iter;
        gtk_list_store_append(store, &iter);
        gtk_list_store_set(store, &iter, 0, text.c_str(), -1);
    }
    GtkWidget *list = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    // The view keeps its own reference to the store, so the model lives as long as the view.
    g_object_unref(store);
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(list), FALSE);
    gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(list), -1, "", gtk_cell_renderer_text_new(), "text", 0,
                                                nullptr);
    // A row of -1 leaves nothing selected.
    SelectRow(list, selected);
    return list;
}

int SelectedRow(GtkWidget *list) {
    GtkTreeSelection *selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(list));
    GtkTreeModel *model = nullptr;
    GtkTreeIter iter;
    if (!gtk_tree_selection_get_selected(selection, &model, &iter))
        return -1;
    GtkTreePath *path = gtk_tree_model_get_path(model, &iter);
    // The list is flat, so the path's first index is the row number.
    const int row = gtk_tree_path_get_indices(path)[0];
    gtk_tree_path_free(path);
    return row;
}

void SelectRow(GtkWidget *list, int row) {
    GtkTreeSelection *selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(list));
    if (row < 0) {
        gtk_tree_selection_unselect_all(selection);
        return;
    }
    GtkTreePath *path = gtk_tree_path_new_from_indices(row, -1);
    gtk_tree_selection_select_path(selection, path);
    gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(list), path, nullptr, FALSE, 0, 0);
    gtk_tree_path_free(path);
}
