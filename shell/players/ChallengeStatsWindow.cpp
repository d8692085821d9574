// The challenge's ranking: name, time and score of everyone who played it,
// over the time and score displays of the deal.
#include "platform/View.h"
#include "rendering/ZAVServices.h"
#include "shell/players/ChallengeStatsWindow.h"

#include <gtk/gtk.h>

#include <string>

#include "engine/CChallengeGame.h"
#include "engine/CGame.h"
#include "engine/CTimer.h"
#include "engine/EngineGlobals.h"
#include "games/GameTable.h"
#include "platform/WEXResources.h"
#include "shell/players/Players.h"
#include "shell/players/Statistics.h"
#include "shell/questions/TextIds.h"

// Starts null and is handed unchanged to RunStatsWindow each time the ranking window opens.
bool (*gChallengeWindowShown)(GtkWidget *window) = nullptr;

namespace {

// These indexes number both the list store's columns and the tree view's columns. kColumns is
// their count.
enum { kNameColumn, kTimeColumn, kScoreColumn, kColumns };
// The shares of the list's width add up to 1. An allocation 300 pixels wide gives the columns 180,
// 60 and 60.
const double kColumnShare[kColumns] = {0.6, 0.2, 0.2};

// The list's own allocation is the width it shows, inside the scroll bar and
// frame: columns that share it need no sideways scrolling. It is final only
// now, not when the window is realised.
void SizeRankingColumns(GtkWidget *list, GtkAllocation *allocation, gpointer) {
    // The width is truncated, so a tiny allocation can give 0. A width of 0 is skipped, and so is
    // a width the column already has, so a repeated allocation of the same size changes nothing.
    for (int c = 0; c < kColumns; c++) {
        GtkTreeViewColumn *column = gtk_tree_view_get_column(GTK_TREE_VIEW(list), c);
        const int width = static_cast<int>(allocation->width * kColumnShare[c]);
        if (column && width > 0 && gtk_tree_view_column_get_fixed_width(column) != width)
            gtk_tree_view_column_set_fixed_width(column, width);
    }
}

// Fills a new store with one row of strings per ranking row, hands it to the view, then adds the
// three fixed-width columns and selects the last row.
void DrawStats(GtkWidget *list) {
    GtkListStore *store = gtk_list_store_new(kColumns, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING);
    const CChallengeGame &c = gChallengeGame;
    const bool pokerSquare = TraitsOfGame(gGameChoice).scoreIsPoints;
    GtkTreeIter row;
    // Stopping at kMaxRows keeps the loop inside fRows even when fNumRows is larger.
    for (short i = 0; i < c.fNumRows && i < CChallengeGame::kMaxRows; i++) {
        char name[64];
        CChallengeGame::DisplayName(c.fRows[i], name, sizeof name);
        const short score = static_cast<short>(c.fRows[i].fScore);
        // A score equal to fWinningScore reads "Win", except in games scored in points, where the
        // number always shows.
        const std::string shown = score == c.fWinningScore && !pokerSquare ? "Win" : std::to_string(score);
        // Inserting at position i keeps the rows in fRows order.
        gtk_list_store_insert(store, &row, i);
        gtk_list_store_set(store, &row, kNameColumn, name, kTimeColumn, MakeTimeString(c.fRows[i].fTime).c_str(),
                           kScoreColumn, shown.c_str(), -1);
    }
    // The view takes its own reference to the store. Dropping ours leaves the view as the store's
    // only owner.
    gtk_tree_view_set_model(GTK_TREE_VIEW(list), GTK_TREE_MODEL(store));
    g_object_unref(store);
    static const char *const kTitles[kColumns] = {"Name", "Time", "Score"};
    for (int col = 0; col < kColumns; col++) {
        GtkCellRenderer *text = gtk_cell_renderer_text_new();
        // A name wider than its column ends in an ellipsis, not cut mid-letter.
        if (col == kNameColumn)
            g_object_set(text, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
        GtkTreeViewColumn *column = gtk_tree_view_column_new_with_attributes(kTitles[col], text, "text", col, nullptr);
        gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
        // The width of 60 holds only until the first size allocation, when SizeRankingColumns
        // replaces it with the column's share.
        gtk_tree_view_column_set_fixed_width(column, 60);
        gtk_tree_view_append_column(GTK_TREE_VIEW(list), column);
    }
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(list), TRUE);
    // The path's index is fNumRows - 1, the last row, and there is none to select when the count
    // is 0.
    if (c.fNumRows > 0) {
        GtkTreePath *last = gtk_tree_path_new_from_indices(c.fNumRows - 1, -1);
        gtk_tree_selection_select_path(gtk_tree_view_get_selection(GTK_TREE_VIEW(list)), last);
        gtk_tree_path_free(last);
    }
}

// A null child, such as a picture that could not be made, is skipped.
void Pack(GtkWidget *box, GtkWidget *child, guint padding) {
    if (child)
        gtk_box_pack_start(GTK_BOX(box), child, FALSE, FALSE, padding);
}

// The child takes the single cell at column and row, with the same padding across and down.
void Attach(GtkWidget *table, GtkWidget *child, guint column, guint row, guint padding) {
    if (child)
        gtk_table_attach(GTK_TABLE(table), child, column, column + 1, row, row + 1, GTK_FILL, GTK_FILL, padding,
                         padding);
}

}  // namespace

// Builds a modal window over the table window with a header of pictures, the ranking list, and a
// two-by-two grid of time, score, game picture and OK, then hands it to RunStatsWindow.
void ViewChallengeStatistics() {
    WEXWindow *table = gServices().TableWindow();
    if (!table || !table->window)
        return;  // no table, no window over it
    // A value of -1 means the time has not been worked out yet. For example, an fDealTime of 100
    // with the clock started 30 seconds ago gives 130, and a negative sum gives 0.
    if (gStatsTime == -1) {
        // The clock's running period counts only while it runs; fDealTime holds the rest.
        long long t = gPlayer ? gPlayer->fDealTime : 0;
        if (gGame && gTimer.IsItOn())
            t += CTimer::Now() - gGame->fStartTime;
        gStatsTime = static_cast<int>(t < 0 ? 0 : t);
    }

    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // Stores the window and its parts on the window under fixed keys, so they can be found later
    // by name.
    g_object_set_data(G_OBJECT(window), "ChallengeStatsDlg", window);
    // An older resource file has no title for it: the window's own name stands in.
    char *title = nullptr;
    gtk_window_set_title(GTK_WINDOW(window),
                         GetStringResource(text_id::kChallengeRankingTitle, &title) ? title : "ChallengeStatsDlg");
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    gtk_window_set_resizable(GTK_WINDOW(window), TRUE);
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
    // Being transient for the table window and modal keeps the ranking above the table and blocks
    // input to it until it closes.
    gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(table->window));
    gtk_window_set_modal(GTK_WINDOW(window), TRUE);

    GtkWidget *vbox1 = gtk_vbox_new(FALSE, 10);
    gtk_container_add(GTK_CONTAINER(window), vbox1);
    GtkWidget *hbox1 = gtk_hbox_new(FALSE, 10);
    Pack(vbox1, hbox1, 0);
    Pack(hbox1, StatsPicture(23000), 10);
    Pack(hbox1, StatsPicture(11003), 0);

    GtkWidget *scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    g_object_set_data(G_OBJECT(window), "scrolledwindow", scrolled);
    // The vertical scroll bar always shows, while the sideways one appears only when needed.
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_ALWAYS);
    gtk_widget_set_size_request(scrolled, 200, 150);
    gtk_box_pack_start(GTK_BOX(vbox1), scrolled, TRUE, TRUE, 0);
    GtkWidget *list = gtk_tree_view_new();
    g_object_set_data(G_OBJECT(window), "rankinglist", list);
    gtk_container_add(GTK_CONTAINER(scrolled), list);
    DrawStats(list);
    // The handler is connected after DrawStats has added the columns, so the first allocation
    // finds all three.
    g_signal_connect(list, "size-allocate", G_CALLBACK(SizeRankingColumns), nullptr);

    GtkWidget *table1 = gtk_table_new(2, 2, FALSE);
    Pack(vbox1, table1, 0);
    short ids[12];
    int count = 0;
    // One ids buffer serves both picture rows, because count is rewritten before the score row is
    // built.
    TimePictures(gStatsTime, ids, &count);
    Attach(table1, StatsPictureRow(ids, count), 0, 0, 0);
    int score = 0;
    // The score stays 0 unless gGameStarted is exactly 1 and a game exists. After a cheat, the
    // player's last fair score is shown in place of the live one.
    if (gGameStarted == 1 && gGame)
        score = gGame->fCheated && gPlayer ? gPlayer->fLastFairScore : gGame->Score();
    ScorePictures(score, ids, &count);
    Attach(table1, StatsPictureRow(ids, count), 1, 0, 0);
    // The picture id is 12000 offset by gGameNumStatsToView.
    Attach(table1, StatsPicture(static_cast<short>(12000 + gGameNumStatsToView)), 0, 1, 10);
    GtkWidget *ok = gtk_button_new_with_label("OK");
    g_object_set_data(G_OBJECT(window), "ok", ok);
    gtk_widget_set_size_request(ok, 50, 25);
    Attach(table1, ok, 1, 1, 10);

    RunStatsWindow(window, ok, gChallengeWindowShown);
}
