// The statistics window: one game's statistics of the current player on two
// notebook pages, another player's beside them, the deal's time and score as
// digit pictures, the result picture and a remark.
#include <gtk/gtk.h>

#include <ctime>
#include <string>
#include <vector>

#include "engine/CChallengeGame.h"
#include "engine/CGame.h"
#include "engine/EngineGlobals.h"
#include "platform/CommonDialogs.h"
#include "platform/Saturating.h"
#include "platform/WEXImage.h"
#include "platform/WEXResources.h"
#include "platform/View.h"
#include "rendering/ZAVServices.h"
#include "shell/players/Players.h"
#include "shell/players/Statistics.h"
#include "shell/questions/TextIds.h"

// Optional hook called once the window is shown; when it is set and returns false, RunStatsWindow
// skips the grab and the nested loop and destroys the window at once.
bool (*gStatisticsWindowShown)(GtkWidget *window) = nullptr;

namespace {

using Formatter = std::string (*)(const CPlayer *);

// One statistic: where it sits, its label, how its text is made for a player, and the key under
// which its compare label is stored; the own value is stored under that key without its first two
// characters.
struct Row {
    // Table row; a negative row puts the value on a line above the table, where the label is not
    // used.
    short row;
    short label;  // 0: none
    // Called with the current player for the own column and with the compared player for the
    // compare column.
    Formatter own;
    const char *key;  // compare label key
};

// Fits CreateTotalTimeString to Formatter without the deal in play; ShowStatisticsDialog later
// rewrites the own value with that deal included.
std::string TotalTime(const CPlayer *p) { return CreateTotalTimeString(p, 0); }
// fDealUndos has no per-game index, so every viewed game shows the same count.
std::string DealUndos(const CPlayer *p) { return std::to_string(p->fDealUndos); }

// clang-format off
const Row kNormalRows[] = {
    {-1, 0, CreateWinLossString, "cpwonlostdata"},
    {1, 707, CreateStreakString, "cpstreakdata"},
    {2, 708, CreateBestStreakString, "cpbestdata"},
    {3, 709, CreateWorstStreakString, "cpworstdata"},
    {5, 711, CreateTimeString, "cpquickestwindata"},
    {6, 705, CreateScoreString, "cpaveragescoredata"},
    {7, 713, CreateAverageTimeString, "cpaveragedata"},
    {9, 716, TotalTime, "cptotaltimedata"},
};
// clang-format on
const Row kExtraRows[] = {
    {0, 727, CreateAWWinsString, "cpawwinsdata"},
    {2, 721, DealUndos, "cpundosdata"},
    {3, 722, CreateAverageUndosString, "cpaverageundosdata"},
    {5, 724, CreateWICString, "cpwicdata"},
    {6, 725, CreateAverageCheatsString, "cpaveragecheatsdata"},
    {8, 726, CreateGSOString, "cpgsodata"},
};

std::string Str(short id) {
    char *text = nullptr;
    return GetStringResource(id, &text) && text ? text : "";
}

// A picture of the data directory; a missing one is reported and left out.
GtkWidget *Picture(short id) {
    // LoadPixmap is given the table's GdkWindow; without a table window no pixmap is made and the
    // warning path is taken. The image holds its own references, so this function's are dropped.
    GdkPixmap *pixmap = nullptr;
    GdkBitmap *mask = nullptr;
    if (WEXWindow *table = gServices().TableWindow())
        LoadPixmap(table->window, id, &pixmap, &mask);
    if (!pixmap) {
        g_warning("Couldn't create pixmap %d", id);
        return nullptr;
    }
    GtkWidget *image = gtk_image_new_from_pixmap(pixmap, mask);
    g_object_unref(pixmap);
    if (mask)
        g_object_unref(mask);
    return image;
}

// Null children are skipped, so a picture that failed to load leaves no gap.
void Pack(GtkWidget *box, GtkWidget *child) {
    if (child)
        gtk_box_pack_start(GTK_BOX(box), child, FALSE, FALSE, 0);
}

GtkWidget *Label(const std::string &text) {
    GtkWidget *label = gtk_label_new(text.c_str());
    gtk_misc_set_alignment(GTK_MISC(label), 0, 0.5);
    return label;
}

// Own values for the current player; compare values for `other` when given.
GtkWidget *Page(GtkWidget *window, const Row *rows, size_t count, const CPlayer *other, const char *name) {
    // Keeps the page on the window under name. The table has 10 rows, enough for row index 9, and
    // a third column only when there is a compared player.
    GtkWidget *page = gtk_vbox_new(FALSE, 4);
    gtk_container_set_border_width(GTK_CONTAINER(page), 8);
    g_object_set_data(G_OBJECT(window), name, page);
    GtkWidget *table = gtk_table_new(10, other ? 3 : 2, FALSE);
    gtk_table_set_col_spacings(GTK_TABLE(table), 12);
    for (size_t i = 0; i < count; i++) {
        const Row &r = rows[i];
        GtkWidget *own = Label(r.own(gPlayer));
        GtkWidget *compare = other ? Label(r.own(other)) : nullptr;
        std::string key = std::string(r.key).substr(2);  // own value: the key without "cp"
        // The own label is later found by this shorter key: cptotaltimedata becomes totaltimedata.
        g_object_set_data(G_OBJECT(window), key.c_str(), own);
        if (compare) {
            // The compare label goes under the full key, which is what Refresh looks up on the
            // window.
            g_object_set_data(G_OBJECT(page), r.key, compare);
            g_object_set_data(G_OBJECT(window), r.key, compare);
        }
        if (r.row < 0) {  // the line above the table
            GtkWidget *line = gtk_hbox_new(FALSE, 24);
            Pack(line, own);
            Pack(line, compare);
            Pack(page, line);
            continue;
        }
        // Column 0 holds the label, 1 the own value, 2 the compare value.
        gtk_table_attach(GTK_TABLE(table), Label(Str(r.label)), 0, 1, r.row, r.row + 1, GTK_FILL, GTK_FILL, 0, 0);
        gtk_table_attach(GTK_TABLE(table), own, 1, 2, r.row, r.row + 1, GTK_FILL, GTK_FILL, 0, 0);
        if (compare)
            gtk_table_attach(GTK_TABLE(table), compare, 2, 3, r.row, r.row + 1, GTK_FILL, GTK_FILL, 0, 0);
    }
    Pack(page, table);
    return page;
}

// Rewrites only the compare labels, found by full key on the window; a row without one, as when no
// player was compared, is skipped, and the own labels keep their text.
void Refresh(GtkWidget *window, const Row *rows, size_t count, const CPlayer *other) {
    for (size_t i = 0; i < count; i++) {
        auto *label = static_cast<GtkWidget *>(g_object_get_data(G_OBJECT(window), rows[i].key));
        if (label)
            gtk_label_set_text(GTK_LABEL(label), rows[i].own(other).c_str());
    }
}

// The players offered for comparison: every other player, in table order.
std::vector<short> OtherPlayers() {
    // Slots are matched by address, so the current player is left out whatever its slot.
    std::vector<short> slots;
    for (short i = 0; i < gNumPlayers; i++)
        if (&gPlayers[i] != gPlayer)
            slots.push_back(i);
    return slots;
}

// The player named fCompareName, else slot 1's, else the first other player.
short ComparedSlot(const std::vector<short> &others) {
    // The name search runs over others only and slot 1 is checked against the current player, so
    // the current player is never chosen; -1 comes only from an empty list.
    for (short slot : others)
        if (strcmp(gPlayers[slot].fName, gPlayer->fCompareName) == 0)
            return slot;
    if (gNumPlayers > 1 && &gPlayers[1] != gPlayer)
        return 1;
    return others.empty() ? -1 : others.front();
}

void CompareChosen(GtkComboBox *box, gpointer window) {
    // The combo's index is a position in OtherPlayers(), rebuilt here in the same table order the
    // menu was filled in; no selection (-1) or an index past the list changes nothing, otherwise
    // both pages are refreshed.
    const int index = gtk_combo_box_get_active(box);
    std::vector<short> others = OtherPlayers();
    if (index < 0 || index >= static_cast<int>(others.size()))
        return;
    const CPlayer *other = &gPlayers[others[index]];
    Refresh(GTK_WIDGET(window), kNormalRows, G_N_ELEMENTS(kNormalRows), other);
    Refresh(GTK_WIDGET(window), kExtraRows, G_N_ELEMENTS(kExtraRows), other);
}

GtkWidget *PictureRow(const short *ids, int count) {
    GtkWidget *row = gtk_hbox_new(FALSE, 0);
    for (int i = 0; i < count; i++)
        Pack(row, Picture(ids[i]));
    return row;
}

}  // namespace

GtkWidget *StatsPicture(short id) { return Picture(id); }
GtkWidget *StatsPictureRow(const short *ids, int count) { return PictureRow(ids, count); }

namespace {

// An ended deal that was played fairly starts the challenge's ranking.
void SaveAsChallengeClicked(GtkWidget *, gpointer) {
    // A missing game also saves without a result; the flag is passed as 1 or 0.
    const bool withResult = gGameStatus != 24002 && gGame && !gGame->fCheated;
    gChallengeGame.SaveGameAsChallengeGame(withResult ? 1 : 0);
}

}  // namespace

void ShowStatisticsDialog(short) {
    WEXWindow *table = gServices().TableWindow();
    if (!gPlayer || !table || !table->window)
        return;  // no table, no window over it
    // -1 marks the deal time as not yet taken: it becomes fDealTime plus the seconds since the
    // game's start, the saturating add keeping the sum from overflowing.
    if (gStatsTime == -1)
        gStatsTime = SaturatingAdd(gPlayer->fDealTime, int64_t{time(nullptr)} - (gGame ? gGame->fStartTime : 0));
    // The raw value picks the menu string for the title and the 12000 + v header picture.
    const short v = gGameNumStatsToView;

    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    g_object_set_data(G_OBJECT(window), "StatsWindow", window);
    gtk_container_set_border_width(GTK_CONTAINER(window), 10);
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(table->window));
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    gtk_window_set_modal(GTK_WINDOW(window), TRUE);
    char *gameName = nullptr;
    GetMenuString(static_cast<short>(text_id::kFirstGameMenuItem + v), &gameName);
    const std::string title = std::string(gPlayer->fName) + Str(text_id::kStatsTitleJoin) + (gameName ? gameName : "");
    gtk_window_set_title(GTK_WINDOW(window), title.c_str());

    GtkWidget *vbox1 = gtk_vbox_new(FALSE, 8);
    gtk_container_add(GTK_CONTAINER(window), vbox1);
    Pack(vbox1, Picture(static_cast<short>(12000 + v)));
    GtkWidget *hbox2 = gtk_hbox_new(FALSE, 0), *vbox2 = gtk_vbox_new(FALSE, 0), *hbox3 = gtk_hbox_new(FALSE, 12);
    Pack(vbox1, hbox2);
    Pack(hbox2, vbox2);
    Pack(vbox2, hbox3);

    GtkWidget *status = gtk_vbox_new(FALSE, 4);
    Pack(status, Picture(gGameStatus));
    if (gWhichPhrase != 0) {
        const bool cheatedWin = gGame && gGame->fCheated && gGameWon == 1;
        // With a phrase, 1 selects 12200; any other phrase gets 12198 for a game won with cheating
        // and 12199 otherwise.
        Pack(status, Picture(gWhichPhrase == 1 ? 12200 : cheatedWin ? 12198 : 12199));
    }
    Pack(hbox3, status);

    std::vector<short> others = OtherPlayers();
    // Without other players there is no menu and the pages get no compare column.
    const short compared = others.empty() ? -1 : ComparedSlot(others);
    const CPlayer *other = compared >= 0 ? &gPlayers[compared] : nullptr;
    GtkWidget *notebook = gtk_notebook_new();
    g_object_set_data(G_OBJECT(window), "notebook1", notebook);
    if (other) {
        GtkWidget *column = gtk_vbox_new(FALSE, 4), *row = gtk_hbox_new(FALSE, 8);
        Pack(row, Label(Str(text_id::kCompareWith)));
        GtkWidget *menu = gtk_combo_box_new_text();
        for (size_t i = 0; i < others.size(); i++) {
            gtk_combo_box_append_text(GTK_COMBO_BOX(menu), gPlayers[others[i]].fName);
            if (others[i] == compared)
                gtk_combo_box_set_active(GTK_COMBO_BOX(menu), static_cast<int>(i));
        }
        g_object_set_data(G_OBJECT(window), "compareMenu", menu);
        // Connected after the active entry is set, so the initial selection emits no changed
        // signal; the pages built below already hold that player's values.
        g_signal_connect(menu, "changed", G_CALLBACK(CompareChosen), window);
        Pack(row, menu);
        Pack(column, row);
        Pack(column, notebook);
        Pack(hbox3, column);
    } else {
        Pack(hbox3, notebook);
    }
    // Pages are built after the menu but with the same compared player, so the menu's active entry
    // and the compare column agree.
    gtk_notebook_append_page(GTK_NOTEBOOK(notebook),
                             Page(window, kNormalRows, G_N_ELEMENTS(kNormalRows), other, "NormalHBox"),
                             gtk_label_new(Str(text_id::kStatisticsTab).c_str()));
    gtk_notebook_append_page(GTK_NOTEBOOK(notebook),
                             Page(window, kExtraRows, G_N_ELEMENTS(kExtraRows), other, "ExtraHBox"),
                             gtk_label_new(Str(text_id::kMoreTab).c_str()));
    // The player's own total includes the deal in play.
    auto *total = static_cast<GtkWidget *>(g_object_get_data(G_OBJECT(window), "totaltimedata"));
    // Replaces the own value Page set through TotalTime; this relies on kNormalRows holding the
    // cptotaltimedata row.
    gtk_label_set_text(GTK_LABEL(total), CreateTotalTimeString(gPlayer, 1).c_str());

    GtkWidget *table3 = gtk_table_new(2, 2, FALSE);
    gtk_table_set_col_spacings(GTK_TABLE(table3), 24);
    // Room for the at most 8 time ids; the same array is refilled with the at most 4 score ids
    // after the time row is built.
    short ids[12];
    int count = 0;
    TimePictures(gStatsTime, ids, &count);
    gtk_table_attach(GTK_TABLE(table3), PictureRow(ids, count), 0, 1, 0, 1, GTK_FILL, GTK_FILL, 0, 0);
    int score = 0;
    // No started game shows 0; a cheated game shows the last fair score instead of its current
    // one.
    if (gGameStarted == 1 && gGame)
        score = gGame->fCheated ? gPlayer->fLastFairScore : gGame->Score();
    ScorePictures(score, ids, &count);
    gtk_table_attach(GTK_TABLE(table3), PictureRow(ids, count), 1, 2, 0, 1, GTK_FILL, GTK_FILL, 0, 0);
    GtkWidget *remark = Label(CreateRandomBlurbString());
    g_object_set_data(G_OBJECT(window), "trickyone", remark);
    gtk_table_attach(GTK_TABLE(table3), remark, 0, 2, 1, 2, GTK_FILL, GTK_FILL, 0, 4);
    Pack(vbox2, table3);

    GtkWidget *buttons = gtk_hbox_new(FALSE, 8);
    GtkWidget *challenge = gtk_button_new_with_label(Str(text_id::kSaveAsChallenge).c_str());
    g_signal_connect(challenge, "clicked", G_CALLBACK(SaveAsChallengeClicked), nullptr);
    Pack(buttons, challenge);
    std::string okText = Str(text_id::kOk);
    // An empty resource falls back to the literal OK.
    GtkWidget *ok = gtk_button_new_with_label(okText.empty() ? "OK" : okText.c_str());
    gtk_widget_set_size_request(ok, 50, 25);
    gtk_box_pack_end(GTK_BOX(buttons), ok, FALSE, FALSE, 0);
    Pack(vbox1, buttons);

    // RunStatsWindow destroys the window, so nothing here may use it afterwards.
    RunStatsWindow(window, ok, gStatisticsWindowShown);
}

void RunStatsWindow(GtkWidget *window, GtkWidget *ok, bool (*shown)(GtkWidget *window)) {
    // okPressed lives on this stack frame while the nested loop runs; the window, and the button
    // with its handler, is destroyed before the function returns.
    int okPressed = 0;
    g_signal_connect(window, "delete_event", G_CALLBACK(commonDeleteEvent), nullptr);
    g_signal_connect(window, "focus_in_event", G_CALLBACK(FocusInEvent), nullptr);
    g_signal_connect(window, "focus_out_event", G_CALLBACK(FocusOutEvent), nullptr);
    g_signal_connect(window, "key_press_event", G_CALLBACK(commonKeyPress), nullptr);
    g_signal_connect(window, "key_release_event", G_CALLBACK(commonKeyRelease1), nullptr);
    g_signal_connect(ok, "clicked", G_CALLBACK(commonOkPressed), &okPressed);

    gtk_widget_show_all(window);
    // Without a hook the loop always runs; with one, only when it returns true.
    if (!shown || shown(window)) {
        // The grab keeps input on this window while gtk_main runs nested until a handler quits it;
        // the idle exists only for the loop's length and is removed before the grab.
        gtk_grab_add(window);
        guint idle = 0;
        commonAddDialogIdle(&idle);
        gtk_main();
        commonRemoveDialogIdle(&idle);
        gtk_grab_remove(window);
    }
    // Destroyed on every path, whether or not the loop ran.
    gtk_widget_destroy(window);
}
