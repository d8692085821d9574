/*
 * Builds and runs a modal help window with a list of topic names from the dialog texts, a header
 * picture over a help screen picture, and a game-title picture beside the OK button. The four
 * widgets the list's selection changes are gathered in a HelpDialog on DisplayHelp's stack.
 * TopicSelected gets a pointer to that struct, so it is valid only while DisplayHelp runs.
 * Selecting a topic swaps both pictures by topic number, and the title shows only for topic 0.
 */
#include <gtk/gtk.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/CommonDialogs.h"
#include "platform/WEXCursor.h"
#include "rendering/TableState.h"
#include "shell/questions/DialogParts.h"
#include "shell/dialogs/GameDialogs.h"
#include "shell/questions/TextIds.h"

namespace {

// The widgets TopicSelected changes, grouped so the "changed" handler gets them all through its
// single data pointer.
struct HelpDialog {
    GtkWidget *list;
    GtkWidget *header;
    GtkWidget *helpScreen;
    GtkWidget *title;
};

// Topic 0 is the game in play, with its title; the others are general screens.
void TopicSelected(GtkTreeSelection *, gpointer data) {
    auto *dialog = static_cast<HelpDialog *>(data);
    // A negative row, which the code treats as no selection, leaves the pictures as they are.
    const int topic = SelectedRow(dialog->list);
    if (topic < 0)
        return;
    if (topic == 0)
        gtk_widget_show(dialog->title);
    else
        gtk_widget_hide(dialog->title);
    // Topic 0 shows the current game's own screen and every other topic a general one. For
    // example, with gGameChoice 3, topic 0 shows 9004, while topic 2 shows 9502 with header 9603.
    SetDialogPicture(dialog->helpScreen, topic == 0 ? 9001 + gGameChoice : 9500 + topic);
    SetDialogPicture(dialog->header, 9601 + topic);
}

// The topic count comes from a dialog text and is kept in 1..99, so the list always has at least
// the game topic.
int TopicCount() {
    int count = 0;
    const std::string text = DialogText(text_id::kHelpTopicCount);
    // Text that does not start with a number, or gives zero or less, falls back to one topic. For
    // example, "abc" or "0" gives 1.
    if (sscanf(text.c_str(), "%d", &count) != 1 || count < 1)
        return 1;
    // For example, "250" is capped to 99, and "12" gives 12.
    return count > 99 ? 99 : count;
}

}  // namespace

void DisplayHelp() {
    WEXShowArrowCursor();
    GtkWidget *window = NewDialogWindow(text_id::kHelpTitle, "HelpDialog");
    GtkWidget *table = gtk_table_new(2, 2, FALSE);
    gtk_container_set_border_width(GTK_CONTAINER(table), 10);
    gtk_table_set_row_spacings(GTK_TABLE(table), 5);
    gtk_table_set_col_spacings(GTK_TABLE(table), 5);
    gtk_container_add(GTK_CONTAINER(window), table);

    std::vector<std::string> topics;
    // Topic i's name is the text at kFirstHelpTopic + i, so the names must sit in consecutive text
    // ids.
    for (int i = 0, n = TopicCount(); i < n; i++)
        topics.push_back(DialogText(static_cast<short>(text_id::kFirstHelpTopic + i)));
    // The starting pictures match topic 0 with a header offset of 0, so the window is filled
    // before any selection is handled.
    HelpDialog dialog{NewTextList(topics, -1), DialogPicture(9601), DialogPicture(9001 + gGameChoice),
                      DialogPicture(12000 + gGameChoice)};
    g_object_set_data(G_OBJECT(window), "topiclist", dialog.list);
    g_object_set_data(G_OBJECT(window), "helptopic", dialog.header);
    g_object_set_data(G_OBJECT(window), "mainhelpscreen", dialog.helpScreen);
    g_object_set_data(G_OBJECT(window), "gametitle", dialog.title);

    GtkWidget *side = gtk_vbox_new(FALSE, 5);
    gtk_box_pack_start(GTK_BOX(side), DialogPicture(24502), FALSE, FALSE, 0);
    GtkWidget *scroller = gtk_scrolled_window_new(nullptr, nullptr);
    // The list never gets a vertical scroll bar: the scroller takes the list's full height, and it
    // scrolls sideways only when the names are too wide.
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_AUTOMATIC, GTK_POLICY_NEVER);
    gtk_container_add(GTK_CONTAINER(scroller), dialog.list);
    gtk_box_pack_start(GTK_BOX(side), scroller, TRUE, TRUE, 0);
    gtk_table_attach(GTK_TABLE(table), side, 0, 1, 0, 1, GTK_FILL, GTK_FILL, 0, 0);

    GtkWidget *screen = gtk_vbox_new(FALSE, 0);
    gtk_box_pack_start(GTK_BOX(screen), dialog.header, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(screen), dialog.helpScreen, FALSE, FALSE, 0);
    // Only the picture column expands when the window grows, and the topic column keeps its
    // natural width.
    gtk_table_attach(GTK_TABLE(table), screen, 1, 2, 0, 1, static_cast<GtkAttachOptions>(GTK_EXPAND | GTK_FILL),
                     static_cast<GtkAttachOptions>(GTK_EXPAND | GTK_FILL), 0, 0);

    GtkWidget *bottom = gtk_hbox_new(FALSE, 10);
    gtk_box_pack_start(GTK_BOX(bottom), dialog.title, FALSE, FALSE, 0);
    GtkWidget *buttons = gtk_hbutton_box_new();
    gtk_button_box_set_layout(GTK_BUTTON_BOX(buttons), GTK_BUTTONBOX_END);
    int ok = 0;
    GtkWidget *okButton = DialogButton(text_id::kOk, "ok", window);
    gtk_box_pack_start(GTK_BOX(buttons), okButton, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(bottom), buttons, TRUE, TRUE, 0);
    gtk_table_attach(GTK_TABLE(table), bottom, 1, 2, 1, 2, GTK_FILL, GTK_FILL, 0, 0);
    g_signal_connect(okButton, "clicked", G_CALLBACK(commonOkPressed), &ok);
    g_signal_connect(window, "key_press_event", G_CALLBACK(commonKeyPress), nullptr);
    g_signal_connect(window, "key_release_event", G_CALLBACK(commonKeyRelease1), nullptr);
    g_signal_connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(dialog.list)), "changed", G_CALLBACK(TopicSelected),
                     &dialog);
    // Row 0 is selected after the handler is connected, so TopicSelected runs for the game topic
    // and sets the title's visibility.
    SelectRow(dialog.list, 0);

    RunModalDialog(window);
    CloseDialog(window);
}
