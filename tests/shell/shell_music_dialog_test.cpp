// test-labels: x11
// The music preferences dialog, the challenge ranking window, the about box
// and the save-as-challenge dialog, each driven inside its nested main loop.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/CChallengeGame.h"
#include "engine/CGame.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXSound.h"
#include "rendering/TableState.h"
#include "shell/dialogs/AboutBox.h"
#include "shell/players/ChallengeStatsWindow.h"
#include "shell/music/Music.h"
#include "shell/music/MusicPreferences.h"
#include "shell/players/PlayerOptions.h"
#include "shell/players/Players.h"
#include "shell/players/Preferences.h"
#include "shell/questions/Questions.h"
#include "shell/players/Statistics.h"
#include "tests/shell/TableWindow.h"

namespace {

// Drives the program's music preferences dialog, challenge ranking window, about box and
// save-as-challenge file dialog through their real nested GTK main loops. Every test sets gAct and
// then opens a window. The window's shown hook (ActLater) queues gAct as an idle callback, so the
// act runs inside the dialog's loop once the window is up. The act clicks, types or quits, which
// ends the loop and returns the opening call, and the test then checks the program's globals.
// Without an X display every test is skipped, and main only sets up sound, preferences and music
// when a display opened.
bool gHaveDisplay = false;
// Set by each test before opening a window; ActLater calls it with that window from inside the
// window's loop.
std::function<void(GtkWidget *)> gAct;  // what the user does once a window is up
// Collects every id handed to the question hook, so a test can tell that no question (such as a
// failed-write message) was asked.
std::vector<short> gShown;

// Installed as gQuestionAnswerer so questions never block on a user; it records the id and answers
// 1.
short Record(short id) {
    gShown.push_back(id);
    return 1;
}

// Shown windows act through gAct from inside their loop; false when the act
// already closed the window (it then never waits).
bool ActLater(GtkWidget *window) {
    // Static because the idle lambda must capture nothing to convert to a GSourceFunc; the window
    // reaches it through here, so only one pending act at a time is supported.
    static GtkWidget *shown;
    shown = window;
    // Deferred to idle rather than run now, because the window's main loop has not started yet and
    // an act that closes it must run inside that loop.
    g_idle_add(
        [](gpointer) -> gboolean {
            gAct(shown);
            // FALSE removes the idle source, so the act runs exactly once per showing.
            return FALSE;
        },
        nullptr);
    return true;
}

// Dialog widgets are looked up by the key they were stored under with g_object_set_data; a missing
// key gives null and the casts that follow fail.
GtkWidget *Widget(GtkWidget *window, const char *key) {
    return static_cast<GtkWidget *>(g_object_get_data(G_OBJECT(window), key));
}

GtkCList *List(GtkWidget *window, const char *key) { return GTK_CLIST(Widget(window, key)); }

// Column 0 text of a row, or an empty string when GTK hands back no text.
std::string RowText(GtkCList *list, int row) {
    gchar *text = nullptr;
    gtk_clist_get_text(list, row, 0, &text);
    return text ? text : "";
}

void Click(GtkWidget *window, const char *key) { gtk_button_clicked(GTK_BUTTON(Widget(window, key))); }

std::string Label(GtkWidget *window, const char *key) { return gtk_button_get_label(GTK_BUTTON(Widget(window, key))); }

// A game with no set-up that always scores 40; that score is what a saved challenge records for
// the player.
class TestGame : public CGame {
public:
    void ITheGame(unsigned char) override {}
    void IGame(unsigned char) override {}
    short Score() override { return 40; }
};

class Windows : public ::testing::Test {
protected:
    // Runs before every test and puts the shared globals back to a known state, since the player,
    // songs and music flags persist between tests in one process.
    void SetUp() override {
        if (!gHaveDisplay)
            GTEST_SKIP() << "needs an X display";
        gQuestionAnswerer = Record;
        gShown.clear();
        // The player is added only once; later tests reuse it.
        if (gNumPlayers == 0)
            AddOnePlayer("Ann", 0);
        gMusicOn = gSoundOn = 1;
        gMusicFollowsFocus = 1;
        // Keeps music in-process so Mix_PlayingMusic reflects what the dialog started.
        gUseExtMIDIPlayer = 0;
        // The baseline volume the cancel test expects to see unchanged and restored.
        gPlayer->fMusicVolume = 180;
        FillPlayersSongList();
        // Current song 2 is the starting point the cancel test's expectation of 1 is traced from.
        gCurrentSong = 2;
        // All three windows route through ActLater, so any of them opened by a test runs gAct.
        gMusicDialogShown = gChallengeWindowShown = gAboutBoxShown = ActLater;
    }
    void TearDown() override {
        // Cleared so a window opened outside these tests would not run a stale act.
        gMusicDialogShown = gChallengeWindowShown = gAboutBoxShown = nullptr;
        gQuestionAnswerer = nullptr;
        EndQuickTimeMovie();
        // Deleting null is harmless, so tests that made no game are covered too.
        delete gGame;
        gGame = nullptr;
    }
};

TEST_F(Windows, SongsAreAddedBeforeTheSelectionRemovedAsABlockAndTakenInTheirNewOrder) {
    // The expected play order below is written for exactly five songs in the table.
    ASSERT_GE(gNumberOfSongs, 5);
    std::vector<std::string> src;
    // The player's list starts in table order, 0 to 4, which is what the row checks below rely on.
    gAct = [&](GtkWidget *w) {
        GtkCList *s = List(w, "srclist"), *d = List(w, "dstlist");
        EXPECT_EQ(s->rows, gNumberOfSongs);
        EXPECT_EQ(d->rows, gNumberOfSongs);
        for (int r = 0; r < s->rows; r++)
            src.push_back(RowText(s, r));
        gtk_clist_unselect_all(s);
        gtk_clist_select_row(s, 0, 0);
        gtk_clist_select_row(s, 1, 0);
        gtk_clist_unselect_all(d);
        // The selection in the player's list marks where additions go: they are inserted before
        // row 3.
        gtk_clist_select_row(d, 3, 0);
        // Trace for five songs: 0,1,2,3,4 becomes 0,1,2,0,1,3,4, so rows 3 and 4 hold songs 0 and
        // 1 and old row 3 moves to 5.
        Click(w, "addbutton");
        EXPECT_EQ(d->rows, gNumberOfSongs + 2);
        EXPECT_EQ(RowText(d, 3), src[0]);
        EXPECT_EQ(RowText(d, 4), src[1]);
        EXPECT_EQ(RowText(d, 5), src[3]);
        gtk_clist_unselect_all(d);
        for (int r : {1, 2, 5})
            gtk_clist_select_row(d, r, 0);
        // From 0,1,2,0,1,3,4 removing rows 1 and 2 leaves 0,0,1,3,4, back to five rows.
        Click(w, "removebutton");  // rows 1 and 2; row 5 stays
        EXPECT_EQ(d->rows, gNumberOfSongs);
        // Moving row 0 to the end gives 0,1,3,4,0, which OK must store as the play order.
        gtk_clist_row_move(d, 0, d->rows - 1);
        Click(w, "okbutton");
    };
    DisplayMusicPreferences();
    // Rows left: the two added (songs 0 and 1), songs 3 and 4, then song 0 moved last.
    std::vector<short> expected = {0, 1, 3, 4, 0};
    ASSERT_EQ(gPlayer->fNumPlayOrder, static_cast<short>(expected.size()));
    for (size_t k = 0; k < expected.size(); k++)
        EXPECT_EQ(gPlayer->fPlayOrder[k], expected[k]) << k;
    // Adding songs already present must not grow the player's song table, even when a song appears
    // twice in the order.
    EXPECT_EQ(gPlayer->fNumSongs, gNumberOfSongs);  // added songs were in the table already
    // Whatever it was before, the current song must index into the new, rebuilt play order.
    EXPECT_GE(gCurrentSong, 0);
    EXPECT_LT(gCurrentSong, gPlayer->fNumPlayOrder);
}

// Lets the window lay itself out as it is shown.
void SettleLayout() {
    // Twenty rounds of draining pending events with a 2 ms pause give the size requests and
    // allocations time to reach the widgets before sizes are measured.
    for (int i = 0; i < 20; i++) {
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        g_usleep(2000);
    }
}

bool SidewaysScrollbarShown(GtkWidget *scrolled) {
    // Null when the scrolled window has no sideways bar at all, which counts as not shown.
    GtkWidget *bar = gtk_scrolled_window_get_hscrollbar(GTK_SCROLLED_WINDOW(scrolled));
    return bar && gtk_widget_get_visible(bar);
}

// Saves the window as shown when ZAV_SCREENSHOT_DIR names a folder.
void Screenshot(GtkWidget *window, const char *file) {
    // Screenshots are optional; without the variable nothing is saved and the test is unaffected.
    const char *folder = getenv("ZAV_SCREENSHOT_DIR");
    if (!folder)
        return;
    gint w = 0, h = 0;
    // Captures the whole window's drawable from its top-left corner.
    gdk_drawable_get_size(window->window, &w, &h);
    GdkPixbuf *shot = gdk_pixbuf_get_from_drawable(nullptr, window->window, nullptr, 0, 0, 0, 0, w, h);
    if (shot) {
        gdk_pixbuf_save(shot, (std::string(folder) + "/" + file).c_str(), "png", nullptr, nullptr);
        g_object_unref(shot);
    }
}

// The widest row text of a song list, in pixels of the list's own font.
int WidestRow(GtkCList *list) {
    int widest = 0;
    for (int r = 0; r < list->rows; r++) {
        // Laid out with the list widget's own font, so widths compare directly with its
        // allocation.
        PangoLayout *layout = gtk_widget_create_pango_layout(GTK_WIDGET(list), RowText(list, r).c_str());
        int w = 0;
        pango_layout_get_pixel_size(layout, &w, nullptr);
        g_object_unref(layout);
        widest = std::max(widest, w);
    }
    return widest;
}

TEST_F(Windows, TheSongListsScrollSidewaysOnlyForANameTooLongForThem) {
    // The player's list holds a name far wider than the list, then loses it;
    // the program's list holds only short ones.
    ASSERT_GE(gPlayer->fNumSongs, 1);
    // The song shown first in the player's list gets the long name, so removing row 0 below takes
    // it away again.
    strcpy(gPlayer->fSongs[gPlayer->fPlayOrder[0]],
           "/music/A song whose name goes on and on and on, far wider than any list of songs.mid");
    gAct = [](GtkWidget *w) {
        SettleLayout();
        Screenshot(w, "music-preferences.png");
        GtkCList *src = List(w, "srclist"), *dst = List(w, "dstlist");
        // A 20 pixel margin keeps the short names well inside the program's list.
        EXPECT_LT(WidestRow(src), GTK_WIDGET(src)->allocation.width - 20) << "the program's names fit";
        EXPECT_FALSE(SidewaysScrollbarShown(Widget(w, "srcwindow")));
        EXPECT_GT(WidestRow(dst), GTK_WIDGET(dst)->allocation.width);
        EXPECT_TRUE(SidewaysScrollbarShown(Widget(w, "dstwindow"))) << "the long name can still be read";
        gtk_clist_unselect_all(dst);
        gtk_clist_select_row(dst, 0, 0);
        Click(w, "removebutton");
        SettleLayout();
        EXPECT_FALSE(SidewaysScrollbarShown(Widget(w, "dstwindow"))) << "gone with the long name";
        Click(w, "cancelbutton");
    };
    DisplayMusicPreferences();
}

// Captures the play order before the dialog so it can be compared after cancelling.
TEST_F(Windows, CancelRestoresTheVolumeTheFocusOptionAndTheSongBefore) {
    const std::vector<short> order(gPlayer->fPlayOrder, gPlayer->fPlayOrder + gPlayer->fNumPlayOrder);
    gAct = [&](GtkWidget *w) {
        EXPECT_EQ(gPlayer->fMusicVolume, 180);  // opening the dialog changes nothing
        // Slider 50 of 100 is stored live as 50 * 256 / 100 = 128, before OK or cancel.
        gtk_range_set_value(GTK_RANGE(Widget(w, "hscale")), 50);
        EXPECT_EQ(gPlayer->fMusicVolume, 128);
        // Toggling the check applies at once; cancel has to undo it.
        Click(w, "usefocuscheck");
        EXPECT_EQ(gMusicFollowsFocus, 0);
        gtk_clist_select_row(List(w, "dstlist"), 1, 0);
        Click(w, "removebutton");
        Click(w, "cancelbutton");
    };
    DisplayMusicPreferences();
    EXPECT_EQ(gPlayer->fMusicVolume, 180);
    EXPECT_EQ(gMusicFollowsFocus, 1);
    EXPECT_EQ(std::vector<short>(gPlayer->fPlayOrder, gPlayer->fPlayOrder + gPlayer->fNumPlayOrder), order);
    // Cancel leaves the song before the one playing: 2 becomes 1.
    EXPECT_EQ(gCurrentSong, 1);
    // From 0 the song before is -1, and from -1 it stays -1.
    for (short before : {0, -1}) {
        gCurrentSong = before;
        gAct = [](GtkWidget *w) { Click(w, "cancelbutton"); };
        DisplayMusicPreferences();
        EXPECT_EQ(gCurrentSong, -1);  // never below -1
    }
}

TEST_F(Windows, EveryVolumeSetComesBackAsSetAtTheNextOpening) {
    // Each opening reads what the one before set, then sets the next value.
    int set = -1, shown = -1, stored = -1;
    // Values 0 to 100 are each set and then read at the next opening; the extra pass at 101 only
    // reads back 100 and cancels.
    for (int next = 0; next <= 101; next++) {
        gAct = [&](GtkWidget *w) {
            GtkRange *slider = GTK_RANGE(Widget(w, "hscale"));
            shown = static_cast<int>(gtk_range_get_value(slider));
            if (next > 100) {
                Click(w, "cancelbutton");
                return;
            }
            gtk_range_set_value(slider, next);
            Click(w, "okbutton");
        };
        DisplayMusicPreferences();
        // The first opening has nothing set before it to compare with.
        if (set >= 0) {
            EXPECT_EQ(shown, set) << "stored as " << stored;
        }
        set = next;
        stored = gPlayer->fMusicVolume;
    }
    // The last value set, 100, is stored as the top of the 0 to 256 range.
    EXPECT_EQ(gPlayer->fMusicVolume, 256);
}

TEST_F(Windows, PlayPreviewsTheSelectedSongAndStopsIt) {
    gAct = [](GtkWidget *w) {
        gtk_clist_unselect_all(List(w, "srclist"));
        gtk_clist_select_row(List(w, "srclist"), 0, 0);
        // Playing turns the button into a Stop button while the preview sounds.
        Click(w, "srcplaybutton");
        EXPECT_EQ(Label(w, "srcplaybutton"), "Stop");
        EXPECT_TRUE(Mix_PlayingMusic());
        // Starting the player list's preview stops the program list's one and resets its button.
        Click(w, "plyrplaybutton");  // the other list's preview takes over
        EXPECT_EQ(Label(w, "srcplaybutton"), "Play");
        EXPECT_EQ(Label(w, "plyrplaybutton"), "Stop");
        Click(w, "plyrplaybutton");
        EXPECT_EQ(Label(w, "plyrplaybutton"), "Play");
        EXPECT_FALSE(Mix_PlayingMusic());
        Click(w, "okbutton");
    };
    DisplayMusicPreferences();
}

TEST_F(Windows, TheRankingShowsEveryRowWithWinsAndTimes) {
    gGame = new TestGame;
    gGameChoice = kKlondikeId;
    // Starts an empty ranking for Klondike; a score equal to fWinningScore counts as a win.
    gChallengeGame.IChallengeGame();
    gChallengeGame.fWinningScore = 52;
    // The trailing byte makes the name invalid UTF-8; the window must still give the list valid
    // UTF-8.
    gChallengeGame.EnterResult("Bo\xFF", 52, 3725);
    gChallengeGame.EnterResult("Ann", 40, 90);
    // gStatsTime is set before the window opens and is read by code shown elsewhere.
    gStatsTime = 100;
    gAct = [](GtkWidget *w) {
        EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(w)), "Challenge Ranking");
        GtkTreeModel *model = gtk_tree_view_get_model(GTK_TREE_VIEW(Widget(w, "rankinglist")));
        ASSERT_EQ(gtk_tree_model_iter_n_children(model, nullptr), 2);
        GtkTreeIter it;
        gtk_tree_model_get_iter_first(model, &it);
        gchar *name, *time, *score;
        gtk_tree_model_get(model, &it, 0, &name, 1, &time, 2, &score, -1);
        EXPECT_TRUE(g_utf8_validate(name, -1, nullptr));
        // 3725 seconds is 1 hour, 2 minutes and 5 seconds, shown as 01:02:05.
        EXPECT_STREQ(time, "01:02:05");
        // 52 equals the winning score, so the row shows Win rather than a number, and the winning
        // row comes first.
        EXPECT_STREQ(score, "Win");
        g_free(name), g_free(time), g_free(score);
        gtk_tree_model_iter_next(model, &it);
        gtk_tree_model_get(model, &it, 2, &score, -1);
        // A score below the winning one is shown as its number.
        EXPECT_STREQ(score, "40");
        g_free(score);
        Click(w, "ok");
    };
    ViewChallengeStatistics();

    // An empty ranking, from a resource file without the window's title.
    gChallengeGame.IChallengeGame();
    gAct = [](GtkWidget *w) {
        EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(w)), "ChallengeStatsDlg");
        GtkTreeView *list = GTK_TREE_VIEW(Widget(w, "rankinglist"));
        EXPECT_EQ(gtk_tree_model_iter_n_children(gtk_tree_view_get_model(list), nullptr), 0);
        EXPECT_STREQ(gtk_tree_view_column_get_title(gtk_tree_view_get_column(list, 2)), "Score");
        Click(w, "ok");
    };
    // The resource file is swapped only for the second window, then swapped back, because later
    // tests need the built strings.
    CloseDB();
    InitializeDB(ZAV_TEST_FIXTURES "/data/ZAV.txt");
    ViewChallengeStatistics();
    CloseDB();
    InitializeDB(ZAV_BUILT_DATA "/ZAV.txt");
}

// The width of a text as a widget draws it whole.
int TextWidth(GtkWidget *widget, const char *text) {
    PangoLayout *layout = gtk_widget_create_pango_layout(widget, text);
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    g_object_unref(layout);
    return width;
}

// The pixels from the end of a column's text to the list's visible right edge.
int RoomAfterText(GtkTreeView *list, int column, const char *text) {
    // Measured on the first row and the column's first renderer, assuming its text starts at the
    // cell's left edge plus the renderer's padding.
    GtkTreeViewColumn *c = gtk_tree_view_get_column(list, column);
    GtkTreePath *first = gtk_tree_path_new_first();
    GdkRectangle cell, visible;
    gtk_tree_view_get_cell_area(list, first, c, &cell);
    gtk_tree_path_free(first);
    gtk_tree_view_get_visible_rect(list, &visible);
    GList *renderers = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(c));
    int xpad = 0;
    gtk_cell_renderer_get_padding(GTK_CELL_RENDERER(renderers->data), &xpad, nullptr);
    g_list_free(renderers);
    // Example: a 400 pixel visible width, a cell at x 300, 2 pixels of padding and text 40 wide
    // leave 400 - 342 = 58 pixels.
    return visible.width - (cell.x + xpad + TextWidth(GTK_WIDGET(list), text));
}

TEST_F(Windows, TheRankingFitsItsListWithTheScoreClearOfTheEdge) {
    gGame = new TestGame;
    gGameChoice = kKlondikeId;
    gChallengeGame.IChallengeGame();
    gChallengeGame.fWinningScore = 52;
    // A negative score gives the widest score text, -125, for the edge check.
    gChallengeGame.EnterResult("Annabel", -125, 3725);
    gAct = [](GtkWidget *w) {
        SettleLayout();
        Screenshot(w, "challenge-ranking.png");
        GtkTreeView *list = GTK_TREE_VIEW(Widget(w, "rankinglist"));
        EXPECT_FALSE(SidewaysScrollbarShown(Widget(w, "scrolledwindow")));
        int columns = 0;
        for (int c = 0; c < 3; c++)
            columns += gtk_tree_view_column_get_width(gtk_tree_view_get_column(list, c));
        GdkRectangle visible;
        gtk_tree_view_get_visible_rect(list, &visible);
        EXPECT_LE(columns, visible.width);
        EXPECT_GE(RoomAfterText(list, 2, "-125"), 6) << "the score keeps clear of the edge";
        Click(w, "ok");
    };
    ViewChallengeStatistics();
}

// A name too wide for its column ends in an ellipsis inside the column: the
// last pixels of the name's cell show only the row's ground, as its first do.
TEST_F(Windows, ALongRankedNameEndsInAnEllipsisWithTheScoreClearOfTheEdge) {
    gGame = new TestGame;
    gGameChoice = kKlondikeId;
    gChallengeGame.IChallengeGame();
    gChallengeGame.fWinningScore = 52;
    // Twenty copies of a wide letter, so the name cannot fit its column.
    static const char kName[] = "WWWWWWWWWWWWWWWWWWWW";  // the longest name, of the widest letters
    gChallengeGame.EnterResult(kName, -125, 3725);
    gAct = [](GtkWidget *w) {
        SettleLayout();
        Screenshot(w, "challenge-ranking-long-name.png");
        GtkTreeView *list = GTK_TREE_VIEW(Widget(w, "rankinglist"));
        GtkTreeViewColumn *name = gtk_tree_view_get_column(list, 0);
        GtkTreePath *first = gtk_tree_path_new_first();
        GdkRectangle cell;
        gtk_tree_view_get_cell_area(list, first, name, &cell);
        gtk_tree_path_free(first);
        ASSERT_GT(TextWidth(GTK_WIDGET(list), kName), cell.width) << "the name is wider than its column";
        EXPECT_FALSE(SidewaysScrollbarShown(Widget(w, "scrolledwindow")));
        EXPECT_GE(RoomAfterText(list, 2, "-125"), 6) << "the score keeps clear of the edge";

        GdkWindow *rows = gtk_tree_view_get_bin_window(list);
        // Forces pending drawing now, so the capture below reads painted pixels and not stale
        // ones.
        gdk_window_process_updates(rows, TRUE);
        GdkPixbuf *shot =
            gdk_pixbuf_get_from_drawable(nullptr, rows, nullptr, cell.x, cell.y, 0, 0, cell.width, cell.height);
        ASSERT_NE(shot, nullptr);
        const guchar *pixels = gdk_pixbuf_get_pixels(shot);
        const int stride = gdk_pixbuf_get_rowstride(shot), channels = gdk_pixbuf_get_n_channels(shot);
        int inked = 0;
        for (int y = 0; y < cell.height; y++) {
            // The ground for each pixel row is that row's first pixel, at the cell's left edge.
            const guchar *ground = pixels + y * stride;
            // Only the last three columns of the cell are compared, on the first three bytes (the
            // colour channels) of each pixel.
            for (int x = cell.width - 3; x < cell.width; x++)
                inked += memcmp(pixels + y * stride + x * channels, ground, 3) != 0;
        }
        g_object_unref(shot);
        EXPECT_EQ(inked, 0) << "the name is cut at the column's edge";
        Click(w, "ok");
    };
    ViewChallengeStatistics();
}

// Whether an about box is still up among the top-level windows.
bool AnAboutBoxIsShown() {
    // About boxes are recognised by the eventbox key they carry; any visible top-level with it
    // counts.
    GList *windows = gtk_window_list_toplevels();
    bool shown = false;
    for (GList *i = windows; i; i = i->next)
        if (g_object_get_data(G_OBJECT(i->data), "eventbox") && gtk_widget_get_visible(GTK_WIDGET(i->data)))
            shown = true;
    g_list_free(windows);
    return shown;
}

TEST_F(Windows, TheAboutBoxClosesOnAKeyOrAClick) {
    // Two ways of closing: a key release sent to the window, and a left-button release sent to the
    // event box.
    const std::function<void(GtkWidget *)> closers[] = {[](GtkWidget *w) {
                                                            GdkEvent *event = gdk_event_new(GDK_KEY_RELEASE);
                                                            // Referenced because freeing the event releases its
                                                            // window.
                                                            event->key.window = GDK_WINDOW(g_object_ref(w->window));
                                                            event->key.keyval = 'x';
                                                            gtk_main_do_event(event);
                                                            gdk_event_free(event);
                                                        },
                                                        [](GtkWidget *w) {
                                                            GtkWidget *box = Widget(w, "eventbox");
                                                            GdkEvent *event = gdk_event_new(GDK_BUTTON_RELEASE);
                                                            event->button.window =
                                                                GDK_WINDOW(g_object_ref(box->window));
                                                            event->button.button = 1;
                                                            // Sent to the event box directly rather than through
                                                            // the main event dispatch.
                                                            gtk_widget_event(box, event);
                                                            gdk_event_free(event);
                                                        }};
    for (const auto &close : closers) {
        // Static so the captureless watchdog lambda and the gAct lambda can reach the state
        // without capturing.
        static bool sStayed;
        sStayed = false;
        static std::function<void(GtkWidget *)> sClose;
        sClose = close;
        gAct = [](GtkWidget *w) {
            EXPECT_TRUE(AnAboutBoxIsShown());
            sClose(w);
        };
        // A box that ignores the key or click is ended here, and reported.
        const guint watchdog = g_timeout_add(
            5000,
            [](gpointer) -> gboolean {
                sStayed = true;
                gtk_main_quit();
                return FALSE;
            },
            nullptr);
        ShowAboutBox(1);
        // A watchdog that fired has already removed itself by returning FALSE, so it is removed
        // here only when it did not fire.
        if (!sStayed)
            g_source_remove(watchdog);
        EXPECT_FALSE(sStayed) << "the about box stayed open";
        EXPECT_FALSE(AnAboutBoxIsShown());
    }
}

// Titled by its own string; a resource file without it gives the program's name.
TEST_F(Windows, TheAboutBoxHasItsOwnTitle) {
    static std::string sTitle;
    gAct = [](GtkWidget *w) {
        // A null title is kept as an empty string so the comparison below still runs.
        sTitle = gtk_window_get_title(GTK_WINDOW(w)) ? gtk_window_get_title(GTK_WINDOW(w)) : "";
        // Quits the box's loop directly, so the title is read without depending on the close
        // handling tested above.
        gtk_main_quit();
    };
    char *own = GetMyString(3212);
    ASSERT_NE(own, nullptr);
    // If the string equalled the fallback, the two cases below could not be told apart.
    EXPECT_STRNE(own, "ZAV") << "told apart from the fallback";
    ShowAboutBox(1);
    EXPECT_EQ(sTitle, own);
    g_free(own);
    CloseDB();
    // This resource file lacks the box's string, so the title falls back to the program's name.
    InitializeDB(ZAV_TEST_FIXTURES "/data/ZAV.txt");
    sTitle.clear();
    ShowAboutBox(1);
    EXPECT_EQ(sTitle, "ZAV");
    // Restored to the built data for the tests that follow.
    CloseDB();
    InitializeDB(ZAV_BUILT_DATA "/ZAV.txt");
}

// The file selection of a save: cancelled, or OK with the name it offers.
void AnswerFileSelection(bool ok) {
    // Static because the timeout lambda captures nothing; it must be set before the save opens its
    // dialog.
    static bool sOk;
    sOk = ok;
    // Polls every 20 ms from inside the save's own loop, since the dialog only exists once the
    // save is waiting on it.
    g_timeout_add(
        20,
        [](gpointer) -> gboolean {
            GList *windows = gtk_window_list_toplevels();
            GtkWidget *dialog = nullptr;
            for (GList *i = windows; i; i = i->next)
                if (GTK_IS_FILE_SELECTION(i->data) && gtk_widget_get_visible(GTK_WIDGET(i->data)))
                    dialog = GTK_WIDGET(i->data);
            g_list_free(windows);
            if (!dialog)
                return TRUE;
            GtkFileSelection *s = GTK_FILE_SELECTION(dialog);
            // Clicking ends the selection, and FALSE stops the polling.
            gtk_button_clicked(GTK_BUTTON(sOk ? s->ok_button : s->cancel_button));
            return FALSE;
        },
        nullptr);
}

TEST_F(Windows, ACancelledSaveKeepsTheChallengeInPlayAndAFirstResultIsWrittenOnce) {
    gGame = new TestGame;
    strcpy(gGame->fGameName, "Klondike");
    gGameChoice = kKlondikeId;
    const std::string playing = std::string(getenv("HOME")) + "/playing.chal";
    // The challenge in play; cancelling the save must leave this name as it is.
    gChallengeFileSpec.SetFileName(playing.c_str());
    AnswerFileSelection(false);
    gChallengeGame.SaveGameAsChallengeGame(0);
    EXPECT_STREQ(gChallengeFileSpec.GetFileName(), playing.c_str());

    // With a card moved, saving with 1 also records the player's result, TestGame's score of 40.
    gMovedACard = 1;
    strcpy(gPlayer->fName, "Ann");
    gPlayer->fGamesPlayed[kKlondikeId] = 4;
    // The offered name is built from the game's name, the player's name and the games played as an
    // ordinal: 4 gives 4th.
    const std::string saved = std::string(getenv("HOME")) + "/Klondike - Ann's 4th Game";
    // Removes any file left by an earlier run so the first write is a fresh one.
    unlink(saved.c_str());
    AnswerFileSelection(true);
    gChallengeGame.SaveGameAsChallengeGame(1);
    const std::string chosen = gChallengeFileSpec.GetFileName();
    EXPECT_EQ(chosen, saved) << "offered in the home folder";
    EXPECT_TRUE(gShown.empty());  // no failed first write
    CChallengeGame read;
    WEXKeyFile file;
    ASSERT_EQ(read.ReadFrom(file, chosen.c_str()), 0);
    ASSERT_EQ(read.fNumRows, 1);
    EXPECT_STREQ(read.fRows[0].fName, "Ann");
    EXPECT_EQ(read.fRows[0].fScore, 40);
    EXPECT_STREQ(read.fGameName, "Klondike");
    // Reset so later tests start with no card moved.
    gMovedACard = 0;
}

}  // namespace

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Set before any music is set up.
    UseBuiltInSynthesiser(ZAV_BUILT_DATA);
    // Opens the display with the arguments left after Google Test took its own flags; false when
    // there is no X display.
    gHaveDisplay = table_window::Open(&argc, &argv);
    if (gHaveDisplay) {
        // The audio subsystem is started before sound and music are set up, and only with a
        // display, since every test needs one anyway.
        SDL_Init(SDL_INIT_AUDIO);
        InitSound(8);
        GetPreferences();
        InitMusic();
    }
    return RUN_ALL_TESTS();
}
