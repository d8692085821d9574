/*
 * Builds and runs the modal music preferences dialog, then applies or discards what was chosen in
 * it. DisplayMusicPreferences halts the music and saves the focus option, the external-player
 * state and the volume. It builds the widgets, registering each under a key on the window so
 * callbacks find them, and runs a nested main loop until OK, Cancel or close. Each row of the two
 * lists carries its origin packed into the row data, so OK can rebuild the player's play order and
 * song table from the rows. Both Play buttons share the one preview song, sPreview, and keep their
 * state as object data on the button.
 */
#include "shell/music/MusicPreferences.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/CommonDialogs.h"
#include "platform/MixerLibrary.h"
#include "platform/WEXApp.h"
#include "platform/WEXResources.h"
#include "platform/WEXSound.h"
#include "platform/vantu/vantu_paths.h"
#include "shell/music/Music.h"
#include "shell/questions/TextIds.h"
#include "shell/players/PlayerOptions.h"
#include "shell/players/Players.h"
#include "shell/players/Statistics.h"
#include "shell/table/ZAVWindow.h"

bool (*gMusicDialogShown)(GtkWidget *window) = nullptr;

// Integer division truncates. For example, 50 gives 12800 / 100 = 128, and 33 gives 8448 / 100 =
// 84.
short MusicVolumeOfPercent(int percent) { return static_cast<short>(percent * 256 / 100); }

// Each percentage p was kept as a volume within 2.56 p - 1 and 2.56 p: the
// rounded quotient is p again.
int PercentOfMusicVolume(short volume) { return (volume * 100 + 128) / 256; }

namespace {

// Each row keeps where its song comes from, so that the play order is
// rebuilt exactly: a program song, or an entry of the player's song table.
enum Origin { kProgramSong = 1, kPlayerSong = 2 };
// Packs the list above bit 16 and the index into the low 16 bits, so an index must stay below
// 65536. For example, kPlayerSong with index 5 gives 2 << 16 | 5 = 131077, which unpacks to list 2
// and index 5.
gpointer RowOrigin(Origin list, int index) { return GINT_TO_POINTER(list << 16 | index); }
Origin OriginList(gpointer data) { return static_cast<Origin>(GPOINTER_TO_INT(data) >> 16); }
int OriginIndex(gpointer data) { return GPOINTER_TO_INT(data) & 0xFFFF; }

// The one song loaded for a preview. StopPreview frees it before any new preview and when the
// dialog ends.
Mix_Music *sPreview = nullptr;

// An empty string when the resource is missing or yields no text, so callers can always take
// c_str().
std::string Str(short id) {
    char *text = nullptr;
    return GetStringResource(id, &text) && text ? text : "";
}

// Looks up a widget that Keep registered under key on the window. It gives null for a key never
// kept.
GtkWidget *Widget(GtkWidget *window, const char *key) {
    return static_cast<GtkWidget *>(g_object_get_data(G_OBJECT(window), key));
}

// Returns the widget it registers, so creating and registering can happen in one expression.
GtkWidget *Keep(GtkWidget *window, const char *key, GtkWidget *widget) {
    g_object_set_data(G_OBJECT(window), key, widget);
    return widget;
}

// Scans the whole selection for its smallest row, whatever order the selection list holds the rows
// in. It gives -1 when nothing is selected.
int FirstSelectedRow(GtkWidget *list) {
    int first = -1;
    for (GList *s = GTK_CLIST(list)->selection; s; s = s->next) {
        const int row = GPOINTER_TO_INT(s->data);
        if (first < 0 || row < first)
            first = row;
    }
    return first;
}

// The clist keeps selected row numbers as pointer-packed integers, so membership is a pointer
// comparison.
bool IsSelected(GtkWidget *list, int row) {
    return g_list_find(GTK_CLIST(list)->selection, GINT_TO_POINTER(row)) != nullptr;
}

// Halts whatever the mixer is playing, whether a preview or the background song, then releases the
// preview's music.
void StopPreview() {
    if (gSDLMixerEnabled)
        Mixer()->HaltMusic();
    if (sPreview)
        Mixer()->FreeMusic(sPreview);
    sPreview = nullptr;
}

// Plays a song of either table; false when it cannot be found (a disc song
// without the disc). Previews ignore the Sound and Music options.
bool PreviewSong(const char *stored, bool onCD) {
    // Stops any earlier preview first, so at most one song is loaded and playing.
    StopPreview();
    const std::string path = SongPath(stored, onCD);
    if (path.empty())
        return false;
    // Without the mixer the song still counts as found, so the caller's button turns to Stop even
    // though nothing sounds.
    if (!gSDLMixerEnabled)
        return true;
    sPreview = LoadSong(path);
    // A load failure is only printed. The song was found, so true still lets the button show Stop.
    if (!sPreview) {
        printf("SDL_error %s\n", Mixer()->GetError());
        return true;
    }
    if (Mixer()->PlayMusic(sPreview, 0) < 0) {
        Mixer()->FreeMusic(sPreview);
        sPreview = nullptr;
        printf("Bad Music Chunk\n");
        return true;
    }
    // Plays at half the player's music volume, for example 256 gives 128, and at 64 when there is
    // no current player.
    Mixer()->VolumeMusic(gPlayer ? gPlayer->fMusicVolume / 2 : 64);
    return true;
}

// The row's origin picks the table, and the index is checked against that table's current count. A
// row that fits neither table plays nothing and gives false.
bool PreviewRow(GtkWidget *list, int row) {
    gpointer origin = gtk_clist_get_row_data(GTK_CLIST(list), row);
    const int i = OriginIndex(origin);
    if (OriginList(origin) == kProgramSong && i < gNumberOfSongs)
        return PreviewSong(gSongArray[i], gIsOnCD[i] != 0);
    if (OriginList(origin) == kPlayerSong && gPlayer && i < gPlayer->fNumSongs)
        return PreviewSong(gPlayer->fSongs[i], gPlayer->fSongOnCD[i] != 0);
    printf("Only god can play the selected song.\n");
    return false;
}

void SetPlayButtonLabel(GtkWidget *button, const char *label) { gtk_button_set_label(GTK_BUTTON(button), label); }

// Puts the button back to its idle state: label Play, not playing, and no row (-1).
void ResetPlayButton(GtkWidget *button) {
    SetPlayButtonLabel(button, "Play");
    g_object_set_data(G_OBJECT(button), "isplaying", GINT_TO_POINTER(0));
    g_object_set_data(G_OBJECT(button), "playingsong", GINT_TO_POINTER(-1));
}

bool IsPlaying(GtkWidget *button) { return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "isplaying")) == 1; }

// Toggles between stopping the current preview and starting one from the first selected row of the
// button's own list.
void PlayClicked(GtkWidget *button, const char *listKey, const char *otherKey) {
    GtkWidget *window = gtk_widget_get_toplevel(button);
    if (IsPlaying(button)) {
        StopPreview();
        ResetPlayButton(button);
        return;
    }
    GtkWidget *list = Widget(window, listKey);
    const int row = FirstSelectedRow(list);
    // With no selected row the click does nothing and the button stays Play.
    if (row < 0)
        return;
    // The other list's button is reset because starting this preview halts whatever that button
    // was playing.
    ResetPlayButton(Widget(window, otherKey));
    if (PreviewRow(list, row))
        SetPlayButtonLabel(button, "Stop");
    // The state becomes playing even when the row could not be previewed; in that case only the
    // label stays Play.
    g_object_set_data(G_OBJECT(button), "playingsong", GINT_TO_POINTER(row));
    g_object_set_data(G_OBJECT(button), "isplaying", GINT_TO_POINTER(1));
}

// Each button is wired to its own list and to the other list's button.
void SourceListPlayClicked(GtkWidget *button, gpointer) { PlayClicked(button, "srclist", "plyrplaybutton"); }
void PlayerListPlayClicked(GtkWidget *button, gpointer) { PlayClicked(button, "dstlist", "srcplaybutton"); }

// While a list's button is in the playing state, selecting another row of that list switches the
// preview to that row.
void PreviewSelectedRow(GtkWidget *list, gint row, gint, GdkEvent *, gpointer button) {
    if (!IsPlaying(GTK_WIDGET(button)))
        return;
    PreviewRow(list, row);
    g_object_set_data(G_OBJECT(button), "playingsong", GINT_TO_POINTER(row));
}

// Only the window's copy of the external-player state changes here. The global takes it on OK, in
// TakeExternalPlayer.
void ToggleExtMidiState(GtkWidget *, gpointer window) {
    const int on = !GPOINTER_TO_INT(g_object_get_data(G_OBJECT(window), "extmidistate"));
    g_object_set_data(G_OBJECT(window), "extmidistate", GINT_TO_POINTER(on));
    // The command widgets are enabled while the option is on, and the volume widgets are disabled.
    // The focus check keeps the sensitivity it got when the dialog was built.
    for (const char *key : {"cmdlinelabel", "cmdlineentry"})
        gtk_widget_set_sensitive(Widget(GTK_WIDGET(window), key), on);
    for (const char *key : {"volumelabel", "startvolume", "hscale", "endvolume"})
        gtk_widget_set_sensitive(Widget(GTK_WIDGET(window), key), !on);
}

// Flips the global at once. On Cancel, DisplayMusicPreferences restores the value saved at
// opening.
void FocusCheckClicked(GtkWidget *, gpointer) { gMusicFollowsFocus = !gMusicFollowsFocus; }

// Applies the volume while the slider moves, through the same percentage conversion the slider was
// set from. Cancel restores the saved volume.
void MusicVolumeChanged(GtkAdjustment *adjustment, gpointer) {
    SetTheMovieVolume(MusicVolumeOfPercent(static_cast<int>(gtk_adjustment_get_value(adjustment))));
}

// Inserts the program song just above the first selected row of the player's list, or appends it
// when nothing there is selected. The row is tagged as a program song, so OK finds or adds it in
// the player's table.
void AddSongRow(GtkWidget *dst, int song) {
    const std::string text = SongDisplayName(gSongArray[song], gIsOnCD[song] != 0);
    gchar *cells[1] = {const_cast<gchar *>(text.c_str())};
    const int before = FirstSelectedRow(dst);
    const int row = before < 0 ? gtk_clist_append(GTK_CLIST(dst), cells)
                               : (gtk_clist_insert(GTK_CLIST(dst), before, cells), before);
    gtk_clist_set_row_data(GTK_CLIST(dst), row, RowOrigin(kProgramSong, song));
    // Shows a disc song in red while no disc path is found, the same way the player's own rows are
    // marked.
    if (gIsOnCD[song] && !vantu_hascdrompath()) {
        GdkColor red = {0, 0xFFFF, 0, 0};
        gtk_clist_set_foreground(GTK_CLIST(dst), row, &red);
    }
}

void AddSelectedSongs(GtkWidget *, gpointer window) {
    GtkWidget *src = Widget(GTK_WIDGET(window), "srclist"), *dst = Widget(GTK_WIDGET(window), "dstlist");
    // Adds every selected source row in row order, so with nothing selected in the player's list
    // they keep their order at its end.
    for (int row = 0; row < GTK_CLIST(src)->rows; row++)
        if (IsSelected(src, row))
            AddSongRow(dst, OriginIndex(gtk_clist_get_row_data(GTK_CLIST(src), row)));
}

void RemoveSelectedSongs(GtkWidget *, gpointer window) {
    GtkWidget *dst = Widget(GTK_WIDGET(window), "dstlist");
    // After each removal the following rows move up by one, so the loop keeps removing at the same
    // index.
    const int first = FirstSelectedRow(dst);
    if (first < 0)
        return;
    // The block of selected rows from the first one: a later selected row stays.
    while (first < GTK_CLIST(dst)->rows && IsSelected(dst, first))
        gtk_clist_remove(GTK_CLIST(dst), first);
}

// Wraps a one-column list in its own scrolled window. The scrolled window is kept under windowKey
// for the caller to pack.
GtkWidget *SongList(GtkWidget *window, const char *windowKey, const char *listKey) {
    GtkWidget *scrolled = Keep(window, windowKey, gtk_scrolled_window_new(nullptr, nullptr));
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_widget_set_size_request(scrolled, 200, 150);
    GtkWidget *list = Keep(window, listKey, gtk_clist_new(1));
    // Extended mode lets several rows be selected for adding or removing.
    gtk_clist_set_selection_mode(GTK_CLIST(list), GTK_SELECTION_EXTENDED);
    // The column as wide as its widest name, not wider: the list scrolls
    // sideways only for a name that does not fit.
    gtk_clist_set_column_auto_resize(GTK_CLIST(list), 0, TRUE);
    gtk_container_add(GTK_CONTAINER(scrolled), list);
    return list;
}

// One column of the song lists: a label, the scrolled list and an idle Play button. The list
// itself is handed back through list.
GtkWidget *ListColumn(GtkWidget *window, const std::string &label, const char *labelKey, const char *windowKey,
                      const char *listKey, const char *buttonKey, GtkWidget **list) {
    GtkWidget *column = gtk_vbox_new(FALSE, 5);
    gtk_box_pack_start(GTK_BOX(column), Keep(window, labelKey, gtk_label_new(label.c_str())), FALSE, FALSE, 0);
    *list = SongList(window, windowKey, listKey);
    gtk_box_pack_start(GTK_BOX(column), Widget(window, windowKey), TRUE, TRUE, 0);
    GtkWidget *play = Keep(window, buttonKey, gtk_button_new_with_label("Play"));
    ResetPlayButton(play);
    gtk_box_pack_start(GTK_BOX(column), play, FALSE, FALSE, 0);
    return column;
}

GtkWidget *ArrowButton(GtkWidget *window, const char *key, const char *arrowKey, GtkArrowType type) {
    GtkWidget *button = Keep(window, key, gtk_button_new());
    gtk_container_add(GTK_CONTAINER(button), Keep(window, arrowKey, gtk_arrow_new(type, GTK_SHADOW_OUT)));
    return button;
}

// Lays out the dialog from its current settings, fills both lists and connects every handler.
// okPressed is passed to the OK button and to the key-release handler.
void BuildDialog(GtkWidget *window, int *okPressed) {
    GtkWidget *column = gtk_vbox_new(FALSE, 20);
    gtk_container_add(GTK_CONTAINER(window), column);
    GtkWidget *pictures = gtk_hbox_new(FALSE, 0);
    gtk_box_pack_start(GTK_BOX(column), pictures, FALSE, FALSE, 0);
    for (short id : {23000, 9603})
        if (GtkWidget *picture = StatsPicture(id))
            gtk_box_pack_start(GTK_BOX(pictures), picture, FALSE, FALSE, 0);

    // The window keeps its own copy of the external-player state. The toggle changes only that
    // copy until OK.
    const bool ext = gUseExtMIDIPlayer != 0;
    g_object_set_data(G_OBJECT(window), "extmidistate", GINT_TO_POINTER(ext ? 1 : 0));
    GtkWidget *table = gtk_table_new(2, 3, FALSE);
    gtk_container_set_border_width(GTK_CONTAINER(table), 10);
    gtk_table_set_row_spacings(GTK_TABLE(table), 5);
    gtk_table_set_col_spacings(GTK_TABLE(table), 5);
    gtk_box_pack_start(GTK_BOX(column), table, FALSE, FALSE, 0);
    GtkWidget *extCheck = gtk_check_button_new_with_label(Str(text_id::kExternalPlayer).c_str());
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(extCheck), ext);
    g_object_set_data(G_OBJECT(window), "extmidicheck", extCheck);
    g_signal_connect(extCheck, "clicked", G_CALLBACK(ToggleExtMidiState), window);
    gtk_table_attach_defaults(GTK_TABLE(table), extCheck, 0, 1, 0, 1);
    GtkWidget *cmdLabel = Keep(window, "cmdlinelabel", gtk_label_new(Str(text_id::kPlayerCommand).c_str()));
    gtk_table_attach_defaults(GTK_TABLE(table), cmdLabel, 1, 2, 0, 1);
    GtkWidget *entry = Keep(window, "cmdlineentry", gtk_entry_new());
    gtk_entry_set_text(GTK_ENTRY(entry), gMidiCmdLine);
    gtk_table_attach_defaults(GTK_TABLE(table), entry, 2, 3, 0, 1);
    gtk_widget_set_sensitive(cmdLabel, ext);
    gtk_widget_set_sensitive(entry, ext);
    GtkWidget *focus =
        Keep(window, "usefocuscheck", gtk_check_button_new_with_label(Str(text_id::kKeepPlayingUnfocused).c_str()));
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(focus), gMusicFollowsFocus != 0);
    // The focus option is disabled when the external player is on at opening.
    gtk_widget_set_sensitive(focus, !ext);
    g_signal_connect(focus, "clicked", G_CALLBACK(FocusCheckClicked), nullptr);
    gtk_table_attach_defaults(GTK_TABLE(table), focus, 0, 3, 1, 2);

    GtkWidget *volume = gtk_vbox_new(FALSE, 5);
    gtk_box_pack_start(GTK_BOX(column), volume, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(volume), Keep(window, "volumelabel", gtk_label_new(Str(text_id::kMusicVolume).c_str())),
                       FALSE, FALSE, 0);
    GtkWidget *row = gtk_hbox_new(FALSE, 10);
    gtk_box_pack_start(GTK_BOX(volume), row, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), Keep(window, "startvolume", gtk_label_new("0%")), FALSE, FALSE, 0);
    // Made with its start value before "value-changed" is connected, so opening changes no volume.
    GtkObject *adjustment = gtk_adjustment_new(PercentOfMusicVolume(gPlayer->fMusicVolume), 0, 102, 1, 20, 2);
    GtkWidget *scale = Keep(window, "hscale", gtk_hscale_new(GTK_ADJUSTMENT(adjustment)));
    gtk_scale_set_draw_value(GTK_SCALE(scale), TRUE);
    gtk_scale_set_digits(GTK_SCALE(scale), 0);
    gtk_range_set_update_policy(GTK_RANGE(scale), GTK_UPDATE_CONTINUOUS);
    g_signal_connect(adjustment, "value-changed", G_CALLBACK(MusicVolumeChanged), nullptr);
    gtk_box_pack_start(GTK_BOX(row), scale, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(row), Keep(window, "endvolume", gtk_label_new("100%")), FALSE, FALSE, 0);
    for (const char *key : {"volumelabel", "startvolume", "hscale", "endvolume"})
        gtk_widget_set_sensitive(Widget(window, key), !ext);

    GtkWidget *lists = gtk_hbox_new(FALSE, 10);
    gtk_box_pack_start(GTK_BOX(column), lists, TRUE, TRUE, 0);
    GtkWidget *src = nullptr, *dst = nullptr;
    gtk_box_pack_start(
        GTK_BOX(lists),
        ListColumn(window, Str(text_id::kAvailableSongs), "srclabel", "srcwindow", "srclist", "srcplaybutton", &src),
        TRUE, TRUE, 0);
    GtkWidget *arrows = gtk_vbox_new(TRUE, 10);
    GtkWidget *add = ArrowButton(window, "addbutton", "addarrow", GTK_ARROW_RIGHT);
    GtkWidget *remove = ArrowButton(window, "removebutton", "removearrow", GTK_ARROW_LEFT);
    gtk_box_pack_start(GTK_BOX(arrows), add, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(arrows), remove, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(lists), arrows, FALSE, FALSE, 0);
    // The label is the player's name followed by the resource text.
    const std::string dstLabel = std::string(gPlayer->fName) + Str(text_id::kPlayListOf);
    gtk_box_pack_start(GTK_BOX(lists),
                       ListColumn(window, dstLabel, "dstlabel", "dstwindow", "dstlist", "plyrplaybutton", &dst), TRUE,
                       TRUE, 0);
    // Rows of the player's list can be dragged to reorder them, and the row order is the play
    // order taken on OK.
    gtk_clist_set_reorderable(GTK_CLIST(dst), TRUE);

    // The source list shows every song found at start-up, tagged with its index in the program's
    // table.
    for (int i = 0; i < gNumberOfSongs; i++) {
        const std::string text = SongDisplayName(gSongArray[i], gIsOnCD[i] != 0);
        gchar *cells[1] = {const_cast<gchar *>(text.c_str())};
        gtk_clist_set_row_data(GTK_CLIST(src), gtk_clist_append(GTK_CLIST(src), cells), RowOrigin(kProgramSong, i));
    }
    const bool noCD = !vantu_hascdrompath();
    // Rebuilds the player's list from the play order, limited to kMaxSongs entries. It skips any
    // entry that points outside the player's song table.
    for (short k = 0; k < gPlayer->fNumPlayOrder && k < kMaxSongs; k++) {
        const short song = gPlayer->fPlayOrder[k];
        if (song < 0 || song >= gPlayer->fNumSongs)
            continue;
        const std::string text = SongDisplayName(gPlayer->fSongs[song], gPlayer->fSongOnCD[song] != 0);
        gchar *cells[1] = {const_cast<gchar *>(text.c_str())};
        const int at = gtk_clist_append(GTK_CLIST(dst), cells);
        gtk_clist_set_row_data(GTK_CLIST(dst), at, RowOrigin(kPlayerSong, song));
        if (gPlayer->fSongOnCD[song] && noCD) {
            GdkColor red = {0, 0xFFFF, 0, 0};
            gtk_clist_set_foreground(GTK_CLIST(dst), at, &red);
        }
    }
    // The first rows are selected before "select_row" is connected below, so this selection starts
    // no preview.
    gtk_clist_select_row(GTK_CLIST(src), 0, 0);
    gtk_clist_select_row(GTK_CLIST(dst), 0, 0);
    GtkWidget *srcPlay = Widget(window, "srcplaybutton"), *dstPlay = Widget(window, "plyrplaybutton");
    g_signal_connect(src, "select_row", G_CALLBACK(PreviewSelectedRow), srcPlay);
    g_signal_connect(dst, "select_row", G_CALLBACK(PreviewSelectedRow), dstPlay);
    g_signal_connect(srcPlay, "clicked", G_CALLBACK(SourceListPlayClicked), nullptr);
    g_signal_connect(dstPlay, "clicked", G_CALLBACK(PlayerListPlayClicked), nullptr);
    g_signal_connect(add, "clicked", G_CALLBACK(AddSelectedSongs), window);
    g_signal_connect(remove, "clicked", G_CALLBACK(RemoveSelectedSongs), window);

    GtkWidget *buttons = gtk_hbutton_box_new();
    gtk_button_box_set_layout(GTK_BUTTON_BOX(buttons), GTK_BUTTONBOX_SPREAD);
    gtk_box_pack_start(GTK_BOX(column), buttons, FALSE, FALSE, 0);
    const std::string okText = Str(text_id::kOk), cancelText = Str(text_id::kCancel);
    GtkWidget *ok = Keep(window, "okbutton", gtk_button_new_with_label(okText.empty() ? "OK" : okText.c_str()));
    GtkWidget *cancel =
        Keep(window, "cancelbutton", gtk_button_new_with_label(cancelText.empty() ? "Cancel" : cancelText.c_str()));
    gtk_box_pack_start(GTK_BOX(buttons), ok, FALSE, FALSE, 5);
    gtk_box_pack_start(GTK_BOX(buttons), cancel, FALSE, FALSE, 5);
    g_signal_connect(ok, "clicked", G_CALLBACK(commonOkPressed), okPressed);
    g_signal_connect(cancel, "clicked", G_CALLBACK(commonCancelPressed), nullptr);
    g_signal_connect(window, "delete_event", G_CALLBACK(commonDeleteEvent), nullptr);
    g_signal_connect(window, "key_press_event", G_CALLBACK(commonKeyPress), nullptr);
    g_signal_connect(window, "key_release_event", G_CALLBACK(commonKeyRelease2), okPressed);
}

// The play order from the player's list, row by row, by each row's origin.
void TakePlayOrder(GtkWidget *dst) {
    CPlayer &p = *gPlayer;
    short count = 0;
    // Rows past kMaxSongs are ignored, so the play order never holds more entries than its array
    // allows.
    for (int row = 0; row < GTK_CLIST(dst)->rows && count < kMaxSongs; row++) {
        gpointer origin = gtk_clist_get_row_data(GTK_CLIST(dst), row);
        int song = OriginIndex(origin);
        // A player-song row keeps its index. A program-song row is looked up in the player's table
        // by both path and disc flag, and is appended when absent.
        if (OriginList(origin) == kPlayerSong) {
            if (song >= p.fNumSongs)
                continue;
        } else {
            if (song >= gNumberOfSongs)
                continue;
            int found = -1;
            for (int l = 0; l < p.fNumSongs && found < 0; l++)
                if (strcmp(p.fSongs[l], gSongArray[song]) == 0 && (p.fSongOnCD[l] != 0) == (gIsOnCD[song] != 0))
                    found = l;
            if (found < 0) {
                if (p.fNumSongs >= kMaxSongs)
                    continue;  // a full song table: the row is dropped
                // The player's song table only grows here; entries no longer in the play order
                // stay in it.
                found = p.fNumSongs++;
                g_strlcpy(p.fSongs[found], gSongArray[song], sizeof p.fSongs[found]);
                p.fSongOnCD[found] = static_cast<char>(gIsOnCD[song]);
            }
            song = found;
        }
        p.fPlayOrder[count++] = static_cast<short>(song);
    }
    p.fNumPlayOrder = count;
    // The new order starts at a random position among its count entries. An empty order gives -1,
    // meaning no song.
    gCurrentSong = count > 0 ? static_cast<short>(GetRandom(static_cast<unsigned short>(count))) : -1;
}

void TakeExternalPlayer(GtkWidget *window, int wasOn) {
    // Commits the window's copy of the state. With the option on and a non-empty command, the
    // command goes to SetMusicPlayer, and a refusal moves on to the next song.
    gUseExtMIDIPlayer = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(window), "extmidistate"));
    const gchar *command = gtk_entry_get_text(GTK_ENTRY(Widget(window, "cmdlineentry")));
    if (gUseExtMIDIPlayer == 1) {
        if (command && command[0] && !SetMusicPlayer(command))
            NextSong();
    } else if (wasOn == 1) {
        ClearMusicPlayer();
    }
}

}  // namespace

void DisplayMusicPreferences() {
    // Without a current player or an open main window the dialog is not shown.
    if (!gPlayer || !gTheWindow || !gTheWindow->window)
        return;
    if (gSDLMixerEnabled)
        Mixer()->HaltMusic();
    // Halts the playing song and clears the in-progress flag while the dialog is open, whatever
    // the options say.
    gMovieInProgress = 0;
    // These values are restored when the dialog ends without OK.
    const int followedFocus = gMusicFollowsFocus, extWasOn = gUseExtMIDIPlayer;
    const short volume = gPlayer->fMusicVolume;

    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), Str(text_id::kMusicPrefsTitle).c_str());
    gtk_container_set_border_width(GTK_CONTAINER(window), 10);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(gTheWindow->window));
    gtk_window_set_modal(GTK_WINDOW(window), TRUE);
    int okPressed = 0;
    BuildDialog(window, &okPressed);

    gtk_widget_show_all(window);
    gtk_grab_add(window);
    music_dialog = window;
    // When the hook returns false the loop is skipped, and okPressed stays 0, so the dialog ends
    // as if cancelled.
    if (!gMusicDialogShown || gMusicDialogShown(window))
        gtk_main();
    music_dialog = nullptr;

    if (okPressed) {
        TakeExternalPlayer(window, extWasOn);
        TakePlayOrder(Widget(window, "dstlist"));
    } else {
        gMusicFollowsFocus = followedFocus;
        // On Cancel the current position steps back by one before the restart below, and 0 becomes
        // -1. The play order is left unchanged.
        if (gCurrentSong >= 0)
            gCurrentSong--;
        SetTheMovieVolume(volume);
    }
    // Releases any preview before the background music restarts, which happens after both OK and
    // Cancel.
    StopPreview();
    StartQuickTimeMovie(gCurrentSong);
    // The grab taken before the loop is released, and the window is destroyed only after its lists
    // were read above.
    gtk_grab_remove(window);
    gtk_widget_destroy(window);
}
