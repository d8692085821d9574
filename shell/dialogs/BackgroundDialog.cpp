/*
 * Builds and runs the choose-background dialog. choose_background creates one BackgroundDialog
 * whose window owns it through its "dialog" data; FreeDialog frees it when the window is
 * destroyed. A notebook holds four lists: three catalogue types with thumbnails and four random
 * choices shown as dice. Selecting a row loads its full picture into the preview. OK stores the
 * player's type and name, opens the named background and redraws the table; Cancel, Escape and the
 * close button only destroy the window. sDialog points at the open dialog, so
 * DoChooseBackgroundDialog opens at most one.
 */
#include "shell/dialogs/BackgroundDialog.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/CommonDialogs.h"
#include "platform/RegularFile.h"
#include "platform/WEXDebug.h"
#include "platform/WEXImage.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_paths.h"
#include "rendering/CBackgroundManager.h"
#include "rendering/CardDrawing.h"
#include "rendering/OffscreenViews.h"
#include "rendering/ZAVServices.h"
#include "shell/questions/DialogParts.h"
#include "shell/flow/GameFlow.h"
#include "shell/players/Players.h"
#include "shell/questions/Questions.h"
#include "shell/table/ZAVWindow.h"
#include "shell/questions/TextIds.h"

namespace {

// Thumbnails are square; GradientThumbnailRows gives one colour per thumbnail row, hence its 64
// rows.
constexpr int kThumb = 64;
// The preview area's fixed size; every picture is stretched or tiled to exactly this.
constexpr int kPreviewWidth = 240, kPreviewHeight = 180;
// Column order of each list's store as NewList creates it: thumbnail pixbuf, name string, entry
// index int.
enum Column { kPictureColumn, kNameColumn, kIndexColumn };

// What one open dialog keeps; freed with its window.
struct BackgroundDialog {
    GtkWidget *window = nullptr;
    // NewList stores each list under its type, and SelectionChanged and choose_background index it
    // 1 to 4; element 0 is never set.
    GtkWidget *lists[5] = {};  // by background type
    GtkWidget *preview = nullptr;
    // SetPreview releases the old picture when it replaces it, and FreeDialog releases the last
    // one.
    GdkPixbuf *previewPicture = nullptr;  // owned
    int curType = kPatternBackground;     // the type of the page shown
    int selectedType = 0;                 // the type of the list the selection was made in; 0: none
    // Name of the selected row, cut to 255 characters; empty when nothing is selected. OK opens
    // the background by this name.
    char selection[256] = {};
    // Source id of the dialog idle, added when the dialog opens and removed by
    // CloseBackgroundDialog.
    guint idle = 0;
};

// Non-null while a dialog is open; FreeDialog clears it when that window is destroyed.
BackgroundDialog *sDialog = nullptr;

// A pathIndex of -1 asks GetPicturePath for a resource picture; 0 to fPathCount - 1 picks one of
// the manager's paths. Any other index, an unknown path or a file IsRegularFile rejects gives
// null. The caller owns the pixbuf returned.
GdkPixbuf *LoadEntryPicture(BGInfo *info) {
    if (!info)
        return nullptr;
    char resource[4096];
    const char *path = nullptr;
    if (info->pathIndex == -1 && GetPicturePath(info->resID, resource, sizeof resource))
        path = resource;
    else if (info->pathIndex >= 0 && info->pathIndex < gBGManager.fPathCount)
        path = gBGManager.fPaths[info->pathIndex];
    return path && IsRegularFile(path, kPictureFileLimit) ? gdk_pixbuf_new_from_file(path, nullptr) : nullptr;
}

// Null when the entry is null or its specification cannot be read. Every column of a row gets that
// row's colour, so the thumbnail shows the gradient running top to bottom.
GdkPixbuf *GradientThumbnail(BGInfo *info) {
    std::array<std::array<unsigned short, 3>, 64> rows;
    if (!info || !GradientThumbnailRows(gBGManager.GradientSpec(*info), &rows))
        return nullptr;
    // Channels go from 16 bits to 8 by a right shift: 0xABCD becomes 0xAB.
    GdkPixbuf *pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, kThumb, kThumb);
    guchar *pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < kThumb; y++)
        for (int x = 0; x < kThumb; x++)
            for (int c = 0; c < 3; c++)
                pixels[y * stride + x * 3 + c] = static_cast<guchar>(rows[y][c] >> 8);
    return pixbuf;
}

// choice must be 0 to 3, one per dice file. The folder is vantu_getcdrompath when
// vantu_hascdrompath is true, else vantu_getdatapath.
GdkPixbuf *DicePicture(short choice) {
    static const char *const kDice[4] = {"gradientdice.xpm", "patterndice.xpm", "picturedice.xpm",
                                         "allbackgroundsdice.xpm"};
    std::string folder = vantu_hascdrompath() ? vantu_getcdrompath() : vantu_getdatapath();
    const std::string path = folder + "/pixmaps/" + kDice[choice];
    return IsRegularFile(path.c_str(), kPictureFileLimit) ? gdk_pixbuf_new_from_file(path.c_str(), nullptr) : nullptr;
}

// Patterns are tiled from the top-left corner; everything else is stretched.
void DrawScaled(GdkPixbuf *source, GdkDrawable *target, GdkGC *gc, int width, int height, bool tile) {
    // A non-pattern is stretched to the full size, ignoring its aspect ratio; if scaling fails
    // nothing is drawn.
    if (!tile) {
        GdkPixbuf *scaled = gdk_pixbuf_scale_simple(source, width, height, GDK_INTERP_BILINEAR);
        if (!scaled)
            return;
        gdk_draw_pixbuf(target, gc, scaled, 0, 0, 0, 0, width, height, GDK_RGB_DITHER_NONE, 0, 0);
        g_object_unref(scaled);
        return;
    }
    // Tiles start at each multiple of the source size, and the last tile in each row and column is
    // clipped. A 100-pixel-wide pattern on the 240-wide preview lands at x 0, 100 and 200, the
    // last one 40 wide.
    const int w = gdk_pixbuf_get_width(source), h = gdk_pixbuf_get_height(source);
    for (int y = 0; y < height; y += h)
        for (int x = 0; x < width; x += w)
            gdk_draw_pixbuf(target, gc, source, 0, 0, x, y, std::min(w, width - x), std::min(h, height - y),
                            GDK_RGB_DITHER_NONE, 0, 0);
}

// The entry's picture as its 64 x 64 thumbnail.
GdkPixbuf *Thumbnail(GdkPixbuf *picture, bool tile) {
    if (!picture)
        return nullptr;
    // Filled white first, so transparent parts of a composited picture and any gap left by tiling
    // show white.
    GdkPixbuf *thumb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, kThumb, kThumb);
    gdk_pixbuf_fill(thumb, 0xFFFFFFFF);
    if (tile) {
        const int w = gdk_pixbuf_get_width(picture), h = gdk_pixbuf_get_height(picture);
        for (int y = 0; y < kThumb; y += h)
            for (int x = 0; x < kThumb; x += w)
                gdk_pixbuf_copy_area(picture, 0, 0, std::min(w, kThumb - x), std::min(h, kThumb - y), thumb, x, y);
    } else {
        // The scale factors take the whole picture to 64 by 64 whatever its shape: a 320 by 160
        // picture scales by 0.2 and 0.4.
        gdk_pixbuf_composite(picture, thumb, 0, 0, kThumb, kThumb, 0, 0,
                             static_cast<double>(kThumb) / gdk_pixbuf_get_width(picture),
                             static_cast<double>(kThumb) / gdk_pixbuf_get_height(picture), GDK_INTERP_BILINEAR, 255);
    }
    return thumb;
}

GtkWidget *NewList(BackgroundDialog *dialog, short type);

// The store keeps its own reference to thumb, so dropping the caller's here means AddRow takes
// ownership of the thumbnail it is given.
void AddRow(GtkWidget *list, GdkPixbuf *thumb, const char *name, int index) {
    GtkListStore *store = GTK_LIST_STORE(gtk_tree_view_get_model(GTK_TREE_VIEW(list)));
    GtkTreeIter iter;
    gtk_list_store_append(store, &iter);
    gtk_list_store_set(store, &iter, kPictureColumn, thumb, kNameColumn, name, kIndexColumn, index, -1);
    if (thumb)
        g_object_unref(thumb);
}

// A row's index column is the catalogue index i even when a null entry is skipped, so the index is
// not always the row's position.
void FillCatalogueList(GtkWidget *list, short type) {
    const short count = gBGManager.GetNumberOfBackgrounds(type);
    for (short i = 0; i < count; i++) {
        BGInfo *info = gBGManager.Entry(type, i);
        if (!info)
            continue;
        GdkPixbuf *thumb = nullptr;
        // Gradients are drawn from their specification; other types load a file, and only patterns
        // are tiled into the thumbnail instead of scaled.
        if (type == kGradientBackground) {
            thumb = GradientThumbnail(info);
        } else {
            GdkPixbuf *picture = LoadEntryPicture(info);
            thumb = Thumbnail(picture, type == kPatternBackground);
            if (picture)
                g_object_unref(picture);
        }
        AddRow(list, thumb, info->name, i);
    }
}

// The full picture the preview shows for a row of a list.
GdkPixbuf *PreviewPicture(short type, int index) {
    // In the random list the row index picks one of the four dice pictures.
    if (type == kRandomBackground)
        return DicePicture(static_cast<short>(index));
    BGInfo *info = gBGManager.Entry(type, static_cast<short>(index));
    // A gradient's preview is its 64-pixel thumbnail, which PreviewExposed stretches to the
    // preview size.
    return type == kGradientBackground ? GradientThumbnail(info) : LoadEntryPicture(info);
}

// Takes ownership of picture; null clears the preview. The drawing itself happens in
// PreviewExposed.
void SetPreview(BackgroundDialog *dialog, GdkPixbuf *picture) {
    if (dialog->previewPicture)
        g_object_unref(dialog->previewPicture);
    dialog->previewPicture = picture;
    gtk_widget_queue_draw(dialog->preview);
}

void SelectionChanged(GtkTreeSelection *selection, gpointer data) {
    auto *dialog = static_cast<BackgroundDialog *>(data);
    GtkTreeView *view = gtk_tree_selection_get_tree_view(selection);
    short type = 0;
    // Finds which list the selection belongs to by comparing views; type stays 0 if none matches.
    for (short t = 1; t <= 4; t++)
        if (dialog->lists[t] == GTK_WIDGET(view))
            type = t;
    GtkTreeModel *model = nullptr;
    GtkTreeIter iter;
    // An empty selection clears the choice and preview only when it comes from the list that made
    // the current choice.
    if (!gtk_tree_selection_get_selected(selection, &model, &iter)) {
        if (dialog->selectedType != type)
            return;  // the selection lives in another list
        dialog->selection[0] = 0;
        dialog->selectedType = 0;
        SetPreview(dialog, nullptr);
        return;
    }
    gchar *name = nullptr;
    int index = 0;
    gtk_tree_model_get(model, &iter, kNameColumn, &name, kIndexColumn, &index, -1);
    // A row with no name gives an empty selection.
    g_strlcpy(dialog->selection, name ? name : "", sizeof dialog->selection);
    g_free(name);
    dialog->selectedType = type;
    SetPreview(dialog, PreviewPicture(type, index));
}

gboolean PreviewExposed(GtkWidget *area, GdkEventExpose *, gpointer data) {
    auto *dialog = static_cast<BackgroundDialog *>(data);
    GdkGC *gc = area->style->white_gc;
    // Painting the whole area white first makes a cleared preview blank, and covers any earlier
    // picture.
    gdk_draw_rectangle(area->window, gc, TRUE, 0, 0, kPreviewWidth, kPreviewHeight);
    // Drawn as the selection's own type is, whatever page is shown: the
    // same preview on every page, and a pattern tiled as the table tiles it.
    if (dialog->previewPicture)
        DrawScaled(dialog->previewPicture, area->window, gc, kPreviewWidth, kPreviewHeight,
                   dialog->selectedType == kPatternBackground);
    return TRUE;
}

void PageSwitched(GtkNotebook *, gpointer, guint page, gpointer data) {
    auto *dialog = static_cast<BackgroundDialog *>(data);
    // Pages 0 to 3 map to types 1 to 4 in the order they were appended; a higher page leaves
    // curType as it was.
    if (page > 3) {
        g_log(nullptr, G_LOG_LEVEL_WARNING, "Invalid notebook tab selection.");
        return;
    }
    dialog->curType = static_cast<int>(page) + 1;
}

void CloseBackgroundDialog(BackgroundDialog *dialog) {
    // The idle and grab go before the window, because destroying the window frees this dialog
    // through FreeDialog and its fields cannot be read after.
    commonRemoveDialogIdle(&dialog->idle);
    gtk_grab_remove(dialog->window);
    if (gOpenDialog == dialog->window)
        gOpenDialog = nullptr;
    gtk_widget_destroy(dialog->window);  // frees the dialog with it
}

void CancelPressed(GtkWidget *, gpointer data) { CloseBackgroundDialog(static_cast<BackgroundDialog *>(data)); }

void OkPressed(GtkWidget *, gpointer data) {
    auto *dialog = static_cast<BackgroundDialog *>(data);
    // The selection's own list names its type; with none, the page shown does.
    const short type = static_cast<short>(dialog->selectedType ? dialog->selectedType : dialog->curType);
    if (type == kRandomBackground)
        gRandomBGIsValid = 0;
    // The buttons stay hidden while the background changes; if the open fails they are shown again
    // and the dialog stays open.
    if (gTheWindow)
        gTheWindow->HideButtons();
    short *playerType = gServices().PlayerBackgroundType();
    char *playerName = gServices().PlayerBackgroundName();
    *playerType = type;
    if (gBGManager.OpenNamedBackground(type, dialog->selection) != 0) {
        VDebugStr("Error in CBackgroundDlg::DrawSample opening background. bgtype = %d", type);
        if (gTheWindow)
            gTheWindow->UpdateButtons();
        return;
    }
    // At most 255 characters and a terminator go into the player's name.
    g_strlcpy(playerName, dialog->selection, 256);
    if (gBackgroundOffView)
        gBackgroundOffView->Draw();
    RedrawTable();
    CloseBackgroundDialog(dialog);
    CheckBGError();
}

// Return applies like OK and Escape closes like Cancel, on the release of a press seen here.
gboolean commonKeyRelease(GtkWidget *window, GdkEventKey *event, gpointer data) {
    // Any choice other than 1 or -1 does nothing; returning TRUE keeps the release from other
    // handlers.
    const int choice = commonKeyReleaseChoice(window, event);
    if (choice == 1)
        OkPressed(nullptr, data);
    if (choice == -1)
        CancelPressed(nullptr, data);
    return TRUE;
}

// Returning TRUE stops GTK's default destroy, as CancelPressed has already destroyed the window.
gboolean WindowClosed(GtkWidget *, GdkEvent *, gpointer data) {
    CancelPressed(nullptr, data);
    return TRUE;
}

// Runs as the destroy notify of the window's "dialog" data; clearing sDialog lets a new dialog
// open.
void FreeDialog(gpointer data) {
    auto *dialog = static_cast<BackgroundDialog *>(data);
    if (dialog->previewPicture)
        g_object_unref(dialog->previewPicture);
    if (sDialog == dialog)
        sDialog = nullptr;
    delete dialog;
}

GtkWidget *NewList(BackgroundDialog *dialog, short type) {
    // Column types must match the Column enum order: pixbuf, string, int.
    GtkListStore *store = gtk_list_store_new(3, GDK_TYPE_PIXBUF, G_TYPE_STRING, G_TYPE_INT);
    GtkWidget *list = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    // The tree view holds its own reference to the store, so dropping this one ties the store's
    // life to the view.
    g_object_unref(store);
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(list), FALSE);
    GtkCellRenderer *thumb = gtk_cell_renderer_pixbuf_new();
    // Every row gets 64 by 64 for its thumbnail, even a row whose thumbnail is null.
    gtk_cell_renderer_set_fixed_size(thumb, kThumb, kThumb);
    gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(list), -1, "", thumb, "pixbuf", kPictureColumn, nullptr);
    GtkCellRenderer *label = gtk_cell_renderer_text_new();
    gtk_cell_renderer_set_alignment(label, 0, 0.5);
    gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(list), -1, "", label, "text", kNameColumn, nullptr);
    dialog->lists[type] = list;
    return list;
}

void AddPage(GtkWidget *notebook, GtkWidget *list, short tabLabel) {
    GtkWidget *scroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_container_add(GTK_CONTAINER(scroller), list);
    // The tab's text comes from DialogText for the given text id.
    gtk_notebook_append_page(GTK_NOTEBOOK(notebook), scroller, gtk_label_new(DialogText(tabLabel).c_str()));
}

void choose_background() {
    // sDialog is set first, so a second DoChooseBackgroundDialog returns while this dialog is
    // open.
    auto *dialog = new BackgroundDialog;
    sDialog = dialog;
    GtkWidget *window = NewDialogWindow(text_id::kBackgroundTitle, "back_window", false);  // modal by its grab
    dialog->window = window;
    gtk_window_set_resizable(GTK_WINDOW(window), TRUE);
    // From here on the window owns the dialog: destroying the window runs FreeDialog.
    g_object_set_data_full(G_OBJECT(window), "dialog", dialog, FreeDialog);
    g_object_set_data(G_OBJECT(window), "selection", dialog->selection);
    gtk_window_set_default_size(GTK_WINDOW(window), 560, 420);

    // A 4 by 4 grid: two pictures across the top row, the notebook in the left columns below, the
    // preview and buttons on the right.
    GtkWidget *table = gtk_table_new(4, 4, FALSE);
    gtk_container_set_border_width(GTK_CONTAINER(table), 5);
    gtk_table_set_row_spacings(GTK_TABLE(table), 5);
    gtk_table_set_col_spacings(GTK_TABLE(table), 5);
    gtk_container_add(GTK_CONTAINER(window), table);
    g_object_set_data(G_OBJECT(window), "table", table);
    gtk_table_attach(GTK_TABLE(table), DialogPicture(23000), 0, 1, 0, 1, GTK_FILL, GTK_FILL, 0, 0);
    gtk_table_attach(GTK_TABLE(table), DialogPicture(11000), 1, 4, 0, 1, GTK_FILL, GTK_FILL, 0, 0);

    GtkWidget *notebook = gtk_notebook_new();
    g_object_set_data(G_OBJECT(window), "notebook1", notebook);
    const auto grow = static_cast<GtkAttachOptions>(GTK_EXPAND | GTK_FILL);
    gtk_table_attach(GTK_TABLE(table), notebook, 0, 2, 1, 4, grow, grow, 0, 0);
    // Pages are appended pattern, gradient, picture, random; PageSwitched relies on this order to
    // turn a page number into a type.
    AddPage(notebook, NewList(dialog, kPatternBackground), text_id::kPatternsTab);
    AddPage(notebook, NewList(dialog, kGradientBackground), text_id::kGradientsTab);
    AddPage(notebook, NewList(dialog, kPictureBackground), text_id::kPicturesTab);
    AddPage(notebook, NewList(dialog, kRandomBackground), text_id::kRandomTab);
    g_object_set_data(G_OBJECT(window), "patt_list", dialog->lists[kPatternBackground]);
    g_object_set_data(G_OBJECT(window), "grad_list", dialog->lists[kGradientBackground]);
    g_object_set_data(G_OBJECT(window), "pic_list", dialog->lists[kPictureBackground]);
    g_object_set_data(G_OBJECT(window), "rand_list", dialog->lists[kRandomBackground]);

    dialog->preview = gtk_drawing_area_new();
    gtk_widget_set_size_request(dialog->preview, kPreviewWidth, kPreviewHeight);
    g_object_set_data(G_OBJECT(window), "preview_area", dialog->preview);
    gtk_table_attach(GTK_TABLE(table), dialog->preview, 2, 4, 1, 2, GTK_SHRINK, GTK_SHRINK, 0, 0);

    GtkWidget *buttons = gtk_hbutton_box_new();
    gtk_button_box_set_layout(GTK_BUTTON_BOX(buttons), GTK_BUTTONBOX_SPREAD);
    GtkWidget *okButton = DialogButton(text_id::kOk, "ok", window);
    GtkWidget *cancelButton = DialogButton(text_id::kCancel, "cancel", window);
    gtk_box_pack_start(GTK_BOX(buttons), okButton, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(buttons), cancelButton, FALSE, FALSE, 0);
    gtk_widget_set_can_default(okButton, TRUE);
    gtk_widget_set_can_default(cancelButton, TRUE);
    gtk_table_attach(GTK_TABLE(table), buttons, 2, 4, 3, 4, GTK_FILL, GTK_SHRINK, 0, 0);

    g_signal_connect(okButton, "clicked", G_CALLBACK(OkPressed), dialog);
    g_signal_connect(cancelButton, "clicked", G_CALLBACK(CancelPressed), dialog);
    g_signal_connect(dialog->preview, "expose_event", G_CALLBACK(PreviewExposed), dialog);
    g_signal_connect(window, "key_press_event", G_CALLBACK(commonKeyPress), nullptr);
    g_signal_connect(window, "key_release_event", G_CALLBACK(commonKeyRelease), dialog);
    g_signal_connect(window, "delete_event", G_CALLBACK(WindowClosed), dialog);
    // One handler serves all four lists and tells them apart by their views.
    for (short t = 1; t <= 4; t++)
        g_signal_connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(dialog->lists[t])), "changed",
                         G_CALLBACK(SelectionChanged), dialog);

    // The pages exist before one is shown; the page shown names the type.
    const short playerType = *gServices().PlayerBackgroundType();
    gtk_widget_show_all(notebook);
    // A stored type outside 1 to 4 opens the first page; a type of 3 opens page 2, the pictures,
    // and curType reads back 3.
    gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook), playerType >= 1 && playerType <= 4 ? playerType - 1 : 0);
    // curType is read back from the notebook, and the switch-page handler is connected only
    // afterwards, so setting this page does not run PageSwitched.
    dialog->curType = gtk_notebook_get_current_page(GTK_NOTEBOOK(notebook)) + 1;
    g_signal_connect(notebook, "switch-page", G_CALLBACK(PageSwitched), dialog);

    // The catalogue lists are filled after the page is set; the random list is filled below from
    // the dice.
    FillCatalogueList(dialog->lists[kPatternBackground], kPatternBackground);
    FillCatalogueList(dialog->lists[kPictureBackground], kPictureBackground);
    FillCatalogueList(dialog->lists[kGradientBackground], kGradientBackground);
    // A saved catalogue background is selected only when the manager's current type matches, and
    // its row is picked by fCurIndex.
    if (playerType >= 1 && playerType <= 3 && gBGManager.fCurType == playerType)
        SelectRow(dialog->lists[playerType], gBGManager.fCurIndex);
    const char *playerName = gServices().PlayerBackgroundName();
    for (short i = 0; i < 4; i++) {
        GdkPixbuf *dice = DicePicture(i);
        AddRow(dialog->lists[kRandomBackground], Thumbnail(dice, false), gBGManager.RandomName(i), i);
        if (dice)
            g_object_unref(dice);
        // The random row is selected by matching its name against the player's saved background
        // name.
        if (playerType == kRandomBackground && strcmp(gBGManager.RandomName(i), playerName) == 0)
            SelectRow(dialog->lists[kRandomBackground], i);
    }

    gtk_widget_show_all(window);
    gtk_widget_grab_default(okButton);
    gtk_grab_add(window);
    // CloseBackgroundDialog clears gOpenDialog only while it still names this window.
    gOpenDialog = window;
    commonAddDialogIdle(&dialog->idle);
}

}  // namespace

// The name takes at most 255 characters, and anything short of all seven fields gives false.
bool GradientThumbnailRows(const std::string &spec, std::array<std::array<unsigned short, 3>, 64> *rows) {
    char name[256];
    unsigned short c[6];
    if (sscanf(spec.c_str(), "%255s %hx %hx %hx %hx %hx %hx", name, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5]) != 7)
        return false;
    for (int channel = 0; channel < 3; channel++) {
        // Each channel goes from top to bottom in 64 equal integer steps, the step truncated
        // toward zero. From 0x0000 to 0xFFFF the step is 1023 (65535 / 64), so row 63 holds 64449,
        // not 65535. Values stay between the two end colours either way.
        const int step = (c[channel + 3] - c[channel]) / kThumb;
        int value = c[channel];
        for (int y = 0; y < kThumb; y++, value += step)
            (*rows)[y][channel] = static_cast<unsigned short>(value);
    }
    return true;
}

void DoChooseBackgroundDialog() {
    MyShowArrowCursor();
    MyCheckError();
    // An open dialog is left as it is; the cursor and error checks above still run.
    if (sDialog)
        return;  // already open
    choose_background();
    MyCheckError();
}
