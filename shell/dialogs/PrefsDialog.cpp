/*
 * Builds and runs the preferences dialog. A window-size choice takes effect at once through the
 * size menu's handler, and on cancel the size at opening is restored. Every other option is copied
 * into a local that its check box or radio button changes. Those values go back into the globals
 * only on OK. A change of score display or card faces also redraws the table, and a change of card
 * faces saves the player's preferences.
 */
#include "shell/dialogs/PrefsDialog.h"

#include <gtk/gtk.h>

#include "platform/CommonDialogs.h"
#include "rendering/CardsOffView.h"
#include "rendering/OffscreenViews.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "shell/questions/DialogParts.h"
#include "shell/flow/GameFlow.h"
#include "shell/players/Players.h"
#include "shell/table/ZAVWindow.h"
#include "shell/questions/TextIds.h"

namespace {

// Item i of the size menu is window size i + 1. SizesOffered decides how many of the first entries
// are listed.
const char *const kSizeLabels[7] = {"512 x 342",  "640 x 400",   "640 x 480",  "800 x 600",
                                    "1024 x 768", "1280 x 1024", "1600 x 1200"};

void SizeChosen(GtkComboBox *menu, gpointer) {
    // The index is -1 when no item is active, and that changes nothing.
    const int item = gtk_combo_box_get_active(menu);
    if (item >= 0)
        ResizeForSizeMenu(static_cast<unsigned>(item));
}

// A check box that follows its setting in *flag, flipped on every toggle.
GtkWidget *CheckBox(short label, short tip, int *flag, const char *name, GtkWidget *window) {
    // flag must stay alive while the dialog runs, because the toggle handler writes through it.
    // DoPrefsDialog passes its own locals.
    GtkWidget *box = gtk_check_button_new_with_label(DialogText(label).c_str());
    gtk_widget_set_tooltip_text(box, DialogText(tip).c_str());
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(box), *flag != 0);
    g_signal_connect(box, "toggled", G_CALLBACK(commonCheckToggled), flag);
    g_object_set_data(G_OBJECT(window), name, box);
    return box;
}

}  // namespace

// Sizes are offered by screen width only, each one no wider than the screen. For example, width
// 800 gives 4 items, up to 800 x 600, and width 1366 gives all 7.
int SizesOffered(int w) {
    if (w <= 640)
        return 3;
    if (w <= 800)
        return 4;
    if (w <= 1024)
        return 5;
    if (w <= 1280)
        return 6;
    return 7;
}

void ResizeForSizeMenu(unsigned index) {
    // Without a table window there is nothing to resize.
    if (!gTheWindow)
        return;
    gTheWindow->HideButtons();
    // Menu index 0..6 becomes window size 1..7, and any other index passes 0. For example, index 3
    // asks for size 4.
    WindowSize(nullptr, index < 7 ? static_cast<short>(index + 1) : 0);
}

void DoPrefsDialog() {
    // Kept so that a cancel can undo a size already applied from the menu.
    const short sizeAtOpening = gWindowSize;
    // The options are edited in locals, so a cancel leaves every global as it was.
    int flying = gFlyingCardsOn, stats = gShowStatsAfterGame, autoPlay = gAutoPlayUpOn;
    int score = gShowScore, voice = gUseWeaselVoice;
    // Without a player, alt faces starts off, and on OK it is not applied.
    int altFaces = gPlayer ? gPlayer->fAltCardFaces : 0;

    GtkWidget *window = NewDialogWindow(text_id::kPrefsTitle, "PrefsDlg");
    GtkWidget *column = gtk_vbox_new(FALSE, 20);
    gtk_container_set_border_width(GTK_CONTAINER(column), 10);
    gtk_container_add(GTK_CONTAINER(window), column);
    gtk_box_pack_start(GTK_BOX(column), gtk_label_new(DialogText(text_id::kPrefsTitle).c_str()), FALSE, FALSE, 0);
    GtkWidget *row = gtk_hbox_new(FALSE, 30);
    gtk_box_pack_start(GTK_BOX(column), row, TRUE, TRUE, 0);

    GtkWidget *left = gtk_vbox_new(FALSE, 5);
    gtk_box_pack_start(GTK_BOX(row), left, FALSE, FALSE, 0);
    GtkWidget *weasel = DialogPicture(23000);
    gtk_misc_set_alignment(GTK_MISC(weasel), 0, 0.5);
    gtk_misc_set_padding(GTK_MISC(weasel), 30, 0);
    gtk_box_pack_start(GTK_BOX(left), weasel, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(left), gtk_label_new(DialogText(text_id::kTableSize).c_str()), FALSE, FALSE, 0);
    GtkWidget *sizes = gtk_combo_box_text_new();
    // The offered count depends on the screen width, so the current size may lie past the menu's
    // end.
    const int offered = SizesOffered(gdk_screen_width());
    for (int i = 0; i < offered; i++)
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(sizes), kSizeLabels[i]);
    // Set before the handler is connected: showing the size resizes nothing.
    const int shown = gWindowSize - 1 < offered ? gWindowSize - 1 : offered - 1;
    // The current size is clamped into the menu. For example, size 6 with 4 items offered shows
    // index 3, and size 0 gives -1, which shows index 0.
    gtk_combo_box_set_active(GTK_COMBO_BOX(sizes), shown < 0 ? 0 : shown);
    g_signal_connect(sizes, "changed", G_CALLBACK(SizeChosen), nullptr);
    g_object_set_data(G_OBJECT(window), "sizes", sizes);
    gtk_box_pack_start(GTK_BOX(left), sizes, FALSE, FALSE, 0);

    GtkWidget *right = gtk_vbox_new(FALSE, 2);
    gtk_box_pack_start(GTK_BOX(row), right, TRUE, TRUE, 0);
    GtkWidget *hands = gtk_hbox_new(FALSE, 5);
    gtk_box_pack_start(GTK_BOX(right), hands, FALSE, FALSE, 0);
    GtkWidget *handPictures = gtk_vbox_new(FALSE, 0);
    gtk_box_pack_start(GTK_BOX(handPictures), DialogPicture(32200), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(handPictures), DialogPicture(32201), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(hands), handPictures, FALSE, FALSE, 0);
    GtkWidget *handButtons = gtk_vbox_new(TRUE, 0);
    gtk_box_pack_start(GTK_BOX(hands), handButtons, FALSE, FALSE, 0);
    GtkWidget *leftHand = gtk_radio_button_new_with_label(nullptr, DialogText(text_id::kLeftHanded).c_str());
    GtkWidget *rightHand = gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(leftHand),
                                                                       DialogText(text_id::kRightHanded).c_str());
    gtk_widget_set_tooltip_text(leftHand, DialogText(text_id::kLeftHandedTip).c_str());
    gtk_widget_set_tooltip_text(rightHand, DialogText(text_id::kRightHandedTip).c_str());
    // The radio buttons get no handler; their state is read only after the dialog closes.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(gLeftHanded ? leftHand : rightHand), TRUE);
    g_object_set_data(G_OBJECT(window), "lefthanded", leftHand);
    g_object_set_data(G_OBJECT(window), "righthanded", rightHand);
    gtk_box_pack_start(GTK_BOX(handButtons), leftHand, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(handButtons), rightHand, FALSE, FALSE, 0);
    // Each check box takes a label text id and a tooltip text id, and the name under which the
    // window keeps it.
    gtk_box_pack_start(GTK_BOX(right), CheckBox(9728, 3002, &flying, "flying", window), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(right), CheckBox(9729, 3003, &stats, "stats", window), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(right), CheckBox(9730, 3004, &autoPlay, "autoplay", window), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(right), CheckBox(9731, 3005, &score, "score", window), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(right), CheckBox(9732, 3006, &voice, "voice", window), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(right), CheckBox(9733, 3007, &altFaces, "altfaces", window), FALSE, FALSE, 0);

    int ok = 0;
    // ok is read once the dialog has run, and a nonzero value takes the OK branch.
    gtk_box_pack_start(GTK_BOX(column), OkCancelRow(window, &ok, 5), FALSE, FALSE, 0);
    ConnectOkCancelKeys(window, &ok);

    RunModalDialog(window);

    if (ok) {
        gFlyingCardsOn = flying != 0;
        gShowStatsAfterGame = stats != 0;
        gAutoPlayUpOn = autoPlay != 0;
        gUseWeaselVoice = voice != 0;
        // The pair's toggles cross each other: what counts is the state at OK.
        gLeftHanded = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(leftHand)) ? 1 : 0;
        bool redraw = false;
        // The values are compared as truth values, so the table is redrawn only when showing the
        // score really changes.
        if ((score != 0) != (gShowScore != 0)) {
            gShowScore = score != 0;
            redraw = true;
        }
        // Alt faces is compared with the player's stored setting and flipped to match, then saved,
        // and the cards-off view is redrawn before the table.
        if (gPlayer && (altFaces != 0) != (gPlayer->fAltCardFaces != 0)) {
            gPlayer->fAltCardFaces = !gPlayer->fAltCardFaces;
            gPlayer->SaveToPrefs();
            if (gCardsOffView)
                gCardsOffView->Draw();
            redraw = true;
        }
        if (redraw)
            RedrawTable();
    } else if (gWindowSize != sizeAtOpening) {
        // The size at opening is turned back into a menu index. A size of 0 gives -1, which the
        // unsigned cast makes too large, so ResizeForSizeMenu passes 0.
        ResizeForSizeMenu(static_cast<unsigned>(sizeAtOpening - 1));
    }
    CloseDialog(window);
}
