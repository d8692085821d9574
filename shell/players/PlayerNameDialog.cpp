// The modal dialog that asks for a player's name.
#include <gtk/gtk.h>

#include <cstring>
#include <string>

#include "platform/CommonDialogs.h"
#include "platform/WEXImage.h"
#include "platform/WEXResources.h"
#include "rendering/TableState.h"
#include "platform/View.h"
#include "rendering/ZAVServices.h"
#include "shell/players/Players.h"
#include "shell/questions/TextIds.h"
#include "shell/questions/Questions.h"
#include "shell/sound/ZAVSound.h"
#include "platform/WEXCursor.h"
#include "shell/questions/TextIds.h"

// When set, it answers in place of the dialog, given whether this is the first player: an empty
// answer gives the default name, and null leaves name as it was unless it is the first player, who
// then gets the default.
const char *(*gPlayerNameAnswerer)(unsigned char) = nullptr;

namespace {

// Returns the text of string resource id, or fallback when the lookup fails or yields no text,
// copied into a std::string the caller can keep.
std::string Text(short id, const char *fallback) {
    char *text = nullptr;
    return GetStringResource(id, &text) && text ? text : fallback;
}

GtkWidget *Button(short id, const char *fallback) {
    GtkWidget *button = gtk_button_new_with_label(Text(id, fallback).c_str());
    gtk_widget_set_size_request(button, 70, 25);
    return button;
}

}  // namespace

// Writes the chosen name, mended to fit a player's name field, into name and returns it; for the
// first player, sound and the weasel voice are switched on before the question's sound plays.
char *GetPlayerName(char *name, unsigned char firstPlayer) {
    if (firstPlayer) {
        gSoundOn = 1;
        gUseWeaselVoice = 1;
    }
    if (gPlayerNameAnswerer) {
        const char *answer = gPlayerNameAnswerer(firstPlayer);
        if (answer)
            MendName(name, answer[0] ? answer : DefaultPlayerName());
        else if (firstPlayer)
            MendName(name, DefaultPlayerName());
        return name;
    }

    WEXShowArrowCursor();
    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    g_object_set_data(G_OBJECT(window), "GetNameDlg", window);
    gtk_window_set_title(GTK_WINDOW(window), Text(text_id::kNameDialog, "").c_str());
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
    WEXWindow *table = gServices().TableWindow();
    GtkWidget *parent = gServices().SplashWindow();
    // The dialog sits over the splash window while there is one, else over the table window, else
    // over nothing.
    if (!parent)
        parent = table ? table->window : nullptr;
    if (parent)
        gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(parent));
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_modal(GTK_WINDOW(window), TRUE);
    gtk_container_set_border_width(GTK_CONTAINER(window), 10);

    GtkWidget *hbox1 = gtk_hbox_new(FALSE, 10);
    gtk_container_add(GTK_CONTAINER(window), hbox1);
    GdkPixmap *pixmap = nullptr;
    GdkBitmap *mask = nullptr;
    if (table)
        LoadPixmap(table->window, 23000, &pixmap, &mask);
    if (pixmap) {
        gtk_box_pack_start(GTK_BOX(hbox1), gtk_image_new_from_pixmap(pixmap, mask), FALSE, FALSE, 0);
        g_object_unref(pixmap);
        if (mask)
            g_object_unref(mask);
    } else {
        g_warning("Couldn't create pixmap %d", 23000);
    }
    GtkWidget *vbox2 = gtk_vbox_new(FALSE, 0);
    gtk_box_pack_start(GTK_BOX(hbox1), vbox2, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(vbox2), gtk_label_new(Text(text_id::kNameDialog, "").c_str()), FALSE, FALSE, 8);
    GtkWidget *entry2 = gtk_entry_new();
    // The entry counts characters; MendName still cuts the text to whole characters that fit the
    // field's bytes.
    gtk_entry_set_max_length(GTK_ENTRY(entry2), kMaxNameChars);
    gtk_entry_set_text(GTK_ENTRY(entry2), DefaultPlayerName());
    // The default name is selected whole, so typing replaces it.
    gtk_editable_select_region(GTK_EDITABLE(entry2), 0, -1);
    gtk_box_pack_start(GTK_BOX(vbox2), entry2, FALSE, FALSE, 0);
    GtkWidget *hbox2 = gtk_hbox_new(TRUE, 10);
    gtk_box_pack_start(GTK_BOX(vbox2), hbox2, FALSE, FALSE, 8);
    GtkWidget *button1 = Button(text_id::kOk, "OK");
    GtkWidget *button2 = Button(text_id::kCancel, "Cancel");
    gtk_box_pack_start(GTK_BOX(hbox2), button1, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(hbox2), button2, FALSE, FALSE, 0);

    // Set through the OK button and the key-release handler, the two handlers that get its
    // address; it stays 0 on cancel or close.
    int ok = 0;
    g_signal_connect(window, "delete_event", G_CALLBACK(commonDeleteEvent), nullptr);
    g_signal_connect(window, "focus_in_event", G_CALLBACK(FocusInEvent), nullptr);
    g_signal_connect(window, "focus_out_event", G_CALLBACK(FocusOutEvent), nullptr);
    g_signal_connect(window, "key_press_event", G_CALLBACK(commonKeyPress), nullptr);
    g_signal_connect(window, "key_release_event", G_CALLBACK(commonKeyRelease2), &ok);
    g_signal_connect(button1, "clicked", G_CALLBACK(commonOkPressed), &ok);
    g_signal_connect(button2, "clicked", G_CALLBACK(commonCancelPressed), nullptr);

    gtk_widget_show_all(window);
    gtk_widget_grab_focus(entry2);
    gtk_grab_add(window);
    guint idle = 0;
    commonAddDialogIdle(&idle);
    ZAVPlaySound(sound_id::kWhoIsPlaying);
    // Runs a nested main loop until a handler ends it; the window grab keeps other windows from
    // getting input meanwhile.
    gtk_main();
    if (ok) {
        // Read before the window is destroyed, since the entry owns this text; an empty entry
        // gives the default name.
        const char *text = gtk_entry_get_text(GTK_ENTRY(entry2));
        MendName(name, text[0] ? text : DefaultPlayerName());
    } else if (firstPlayer == 1) {
        MendName(name, DefaultPlayerName());
    }
    commonRemoveDialogIdle(&idle);
    gtk_grab_remove(window);
    gtk_widget_destroy(window);
    return name;
}
