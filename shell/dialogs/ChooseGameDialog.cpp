/*
 * Runs the modal choose-game dialog and starts the game chosen. GetGameChoice lists every game by
 * its menu name and shows the selected game's title and help pictures, with a statistics button.
 * It runs the dialog to the end; only OK with a row selected changes gGameChoice and returns 1.
 * ChooseGame asks before it abandons a deal in progress, turns off random and challenge play, and
 * starts the new game.
 */
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "engine/EngineGlobals.h"
#include "platform/WEXResources.h"
#include "rendering/TableState.h"
#include "shell/questions/DialogParts.h"
#include "shell/dialogs/GameDialogs.h"
#include "shell/flow/GameFlow.h"
#include "shell/questions/Questions.h"
#include "shell/players/Statistics.h"
#include "shell/table/ZAVMenu.h"
#include "shell/questions/TextIds.h"

namespace {

// Lives on GetGameChoice's stack until the window is closed there; the signal handlers get its
// address.
struct ChoiceDialog {
    GtkWidget *list;
    GtkWidget *helpScreen;
    GtkWidget *title;
};

// Row r shows title picture 12000 + r and help picture 9001 + r; a change that leaves no row
// selected keeps the last pictures.
void GameSelected(GtkTreeSelection *, gpointer data) {
    auto *dialog = static_cast<ChoiceDialog *>(data);
    const int row = SelectedRow(dialog->list);
    if (row < 0)
        return;
    SetDialogPicture(dialog->title, 12000 + row);
    SetDialogPicture(dialog->helpScreen, 9001 + row);
}

void StatisticsPressed(GtkWidget *, gpointer data) {
    const int row = SelectedRow(static_cast<ChoiceDialog *>(data)->list);
    // Without a selected row the button does nothing.
    if (row >= 0)
        JustViewStatistics(static_cast<short>(row));
}

}  // namespace

int GetGameChoice() {
    // String 3200 is also the Music item's word: the title has a string of its
    // own, 3210, and falls back to 3200 in a resource file without it.
    char *own = nullptr;
    GtkWidget *window = NewDialogWindow(
        GetStringResource(text_id::kChooseGameTitle, &own) ? text_id::kChooseGameTitle : text_id::kMusicItem,
        "ChooseGameDlg");
    GtkWidget *row = gtk_hbox_new(FALSE, 5);
    gtk_container_set_border_width(GTK_CONTAINER(row), 5);
    gtk_container_add(GTK_CONTAINER(window), row);

    std::vector<std::string> names;
    for (short id = 0; id < kGameCount; id++) {
        char *name = nullptr;
        // A game whose menu string is missing gets an empty name, so row positions still match
        // game numbers.
        names.push_back(GetMenuString(static_cast<short>(text_id::kFirstGameMenuItem + id), &name) && name ? name : "");
    }
    ChoiceDialog dialog{NewTextList(names, gGameChoice), nullptr, nullptr};
    g_object_set_data(G_OBJECT(window), "gamelist", dialog.list);
    GtkWidget *scroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_widget_set_size_request(scroller, 150, -1);
    gtk_container_add(GTK_CONTAINER(scroller), dialog.list);
    gtk_box_pack_start(GTK_BOX(row), scroller, TRUE, TRUE, 0);

    GtkWidget *column = gtk_vbox_new(FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), column, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(column), DialogPicture(9601), TRUE, TRUE, 0);
    // The pictures start at the current game's, the same ones GameSelected would show for that
    // row.
    dialog.helpScreen = DialogPicture(9001 + gGameChoice);
    dialog.title = DialogPicture(12000 + gGameChoice);
    g_object_set_data(G_OBJECT(window), "mainhelpscreen", dialog.helpScreen);
    g_object_set_data(G_OBJECT(window), "gametitle", dialog.title);
    gtk_box_pack_start(GTK_BOX(column), dialog.helpScreen, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(column), dialog.title, FALSE, FALSE, 0);
    int ok = 0;
    // ok is passed by address to OkCancelRow and ConnectOkCancelKeys and read once the dialog
    // returns; it starts at 0.
    GtkWidget *buttons = OkCancelRow(window, &ok, 0);
    GtkWidget *statsButton = DialogButton(text_id::kGameStatistics, "stats", window);
    gtk_box_pack_start(GTK_BOX(buttons), statsButton, FALSE, FALSE, 0);
    // Moves the statistics button into second place in the row.
    gtk_box_reorder_child(GTK_BOX(buttons), statsButton, 1);
    gtk_box_pack_start(GTK_BOX(column), buttons, FALSE, FALSE, 10);
    g_signal_connect(statsButton, "clicked", G_CALLBACK(StatisticsPressed), &dialog);
    g_signal_connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(dialog.list)), "changed", G_CALLBACK(GameSelected),
                     &dialog);
    ConnectOkCancelKeys(window, &ok);

    RunModalDialog(window);

    // The selection is read before CloseDialog, while the list still exists.
    const int chosen = SelectedRow(dialog.list);
    int result = 0;
    if (ok && chosen >= 0) {
        // UpdateStats(1) runs before the switch, and only when the current game is not won.
        if (!gGameWon)
            UpdateStats(1);
        gGameChoice = static_cast<short>(chosen);
        FixGameMenu();
        result = 1;
    }
    CloseDialog(window);
    return result;
}

void ChooseGame() {
    // Asked whatever the give-up option says: choosing a game always ends the deal.
    if (gMovedACard && !gGameWon && !AreYouSure(text_id::kGiveUpQuestion, 1))
        return;
    // Cancel, or OK with no row selected, leaves the current deal in play.
    if (GetGameChoice() != 1)
        return;
    // Choosing a game turns random play off, and the menu is refreshed to show it.
    if (gPlayRandomGames) {
        gPlayRandomGames = 0;
        FixGameMenu();
    }
    // The chosen game is a deal of its own: neither the challenge's seed nor its file.
    gPlayingChallengeGame = 0;
    // gGameStarted is cleared before StartAGame; ZAVApp's idle work waits for it to become 1
    // again.
    gGameStarted = 0;
    StartAGame(0, 0);
}
