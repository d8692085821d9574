// The dialogs around the table, opened in the running program and driven by
// their buttons, Return, Escape and the window's close: preferences,
// choose-game, help and choose-background. With ZAV_SCREENSHOT_DIR set, each
// dialog is also saved there as a PNG file (scripts/dialog-screenshots).
// test-labels: x11
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>
#include <array>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "engine/CCardList.h"
#include "engine/CChallengeGame.h"
#include "engine/CPile.h"
#include "engine/CGame.h"
#include "engine/EngineGlobals.h"
#include "rendering/CBackgroundManager.h"
#include "rendering/CMyButton.h"
#include "rendering/CardDrawing.h"
#include "rendering/CardsOffView.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVServices.h"
#include "rendering/OffscreenViews.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVOffscreen.h"
#include "shell/dialogs/BackgroundDialog.h"
#include "shell/questions/DialogParts.h"
#include "shell/dialogs/GameDialogs.h"
#include "shell/flow/GameFlow.h"
#include "shell/players/Players.h"
#include "shell/dialogs/PrefsDialog.h"
#include "shell/questions/Questions.h"
#include "shell/table/ZAVMenu.h"
#include "shell/table/ZAVWindow.h"
#include "tests/support/shell/ProgramInProcess.h"

namespace {

using Step = std::function<void(GtkWidget *)>;

GtkWidget *Child(GtkWidget *dialog, const char *name) {
    return static_cast<GtkWidget *>(g_object_get_data(G_OBJECT(dialog), name));
}

// Emits the button's clicked signal directly, so the dialog's handler runs as it would for a real
// click, with no pointer events or focus involved.
void Click(GtkWidget *dialog, const char *name) { gtk_button_clicked(GTK_BUTTON(Child(dialog, name))); }

// Flips the box from whatever state it is in rather than setting a fixed one, so two calls on the
// same box leave it as it was; the options test relies on this for the score box.
void Toggle(GtkWidget *dialog, const char *name) {
    GtkToggleButton *box = GTK_TOGGLE_BUTTON(Child(dialog, name));
    gtk_toggle_button_set_active(box, !gtk_toggle_button_get_active(box));
}

// Sends a press and then a release through gtk_widget_event, so the dialog's key handlers see a
// complete keystroke.
void Key(GtkWidget *dialog, guint keyval) {
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent *e = gdk_event_new(type);
        // The event gets its own reference to the dialog's GdkWindow because gdk_event_free drops
        // one reference on the event's window; without g_object_ref each key would take a
        // reference away from the dialog.
        e->key.window = GDK_WINDOW(g_object_ref(dialog->window));
        e->key.keyval = keyval;
        gtk_widget_event(dialog, e);
        gdk_event_free(e);
    }
}
const Step kReturn = [](GtkWidget *d) { Key(d, 0xFF0D); };
const Step kEscape = [](GtkWidget *d) { Key(d, 0xFF1B); };
// A GDK_DELETE event, the one the window's close box produces, handled by the dialog as
// delete-event. The window reference is taken for the same reason as in Key.
const Step kClose = [](GtkWidget *d) {
    GdkEvent *e = gdk_event_new(GDK_DELETE);
    e->any.window = GDK_WINDOW(g_object_ref(d->window));
    gtk_widget_event(d, e);
    gdk_event_free(e);
};
// The name is captured as a pointer, not copied, so it must outlive the step; the string literals
// passed here do.
Step ClickStep(const char *name) {
    return [name](GtkWidget *d) { Click(d, name); };
}

// Saves the dialog as it is shown, when screenshots are asked for.
Step Screenshot(const char *file) {
    return [file](GtkWidget *d) {
        // Without the variable the step does nothing, so runs that do not ask for screenshots take
        // the same number of steps.
        const char *folder = getenv("ZAV_SCREENSHOT_DIR");
        if (!folder)
            return;
        Settle();
        gint w = 0, h = 0;
        gdk_drawable_get_size(d->window, &w, &h);
        // A null colormap makes GDK use the drawable's own; the whole window is captured from its
        // origin at the size just read.
        GdkPixbuf *shot = gdk_pixbuf_get_from_drawable(nullptr, d->window, nullptr, 0, 0, 0, 0, w, h);
        ASSERT_NE(shot, nullptr);
        // The error argument is null, so a failed save goes unreported and the test carries on.
        gdk_pixbuf_save(shot, (std::string(folder) + "/" + file).c_str(), "png", nullptr, nullptr);
        g_object_unref(shot);
    };
}

// Runs open() while the steps act, one per tick, on the dialog it opens.
// A modal dialog returns from open() when it closes; the background dialog
// returns at once, and the main loop runs here until it is gone.
void WithDialog(const std::function<void()> &open, std::vector<Step> steps) {
    // The timeout gets this struct's address while it lives on this function's stack, so the
    // source must be removed (the g_source_remove call below) before the function returns.
    struct Run {
        std::vector<Step> steps;
        size_t next = 0;
        int idleTicks = 0;
    } run{std::move(steps)};
    // Every 20 ms the callback acts on whatever dialog gOpenDialog names; returning TRUE keeps it
    // installed until it is removed explicitly.
    guint source = g_timeout_add(
        20,
        [](gpointer data) -> gboolean {
            auto *r = static_cast<Run *>(data);
            GtkWidget *d = gOpenDialog;
            // Until a dialog exists and is mapped the tick does nothing, so no step acts on a
            // dialog that is not yet on screen.
            if (!d || !gtk_widget_get_mapped(d))
                return TRUE;
            // One step per tick, so the main loop handles what each step set off before the next
            // step acts.
            if (r->next < r->steps.size()) {
                r->steps[r->next++](d);
            } else if (++r->idleTicks > 100) {
                ADD_FAILURE() << "the dialog stayed open";
                Click(d, "cancel");
            }
            return TRUE;
        },
        &run);
    // A modal dialog runs its own loop inside open(), and the timeout fires inside that loop.
    open();
    // Needed for the background dialog, whose open() returns while it is still shown; for a modal
    // dialog gOpenDialog is already null here.
    Spin([&] { return gOpenDialog == nullptr; });
    g_source_remove(source);
    // Fewer steps than given means the dialog closed on an earlier step than the last.
    EXPECT_EQ(run.next, run.steps.size()) << "the dialog closed before its last step";
    // A dialog that closed but left its grab behind would keep input from the table.
    EXPECT_EQ(gtk_grab_get_current(), nullptr);
    Settle();
}

// One pixel of Offscreen 1 with the top byte masked off, so only the 24 colour bits are compared.
guint32 TablePixel(int x, int y) {
    GdkImage *image = gdk_drawable_get_image(gOffscreen1->image->pixmap, x, y, 1, 1);
    guint32 pixel = gdk_image_get_pixel(image, 0, 0) & 0xFFFFFF;
    g_object_unref(image);
    return pixel;
}

// Each test begins with no canned question answerer and no card moved, since ChooseGame behaves
// differently once a card has moved.
class TableDialogs : public StartedProgramTest {
protected:
    void SetUp() override {
        StartedProgramTest::SetUp();
        // When the base class skipped the test, the player check below would only add a failure.
        if (IsSkipped())
            return;
        ASSERT_NE(gPlayer, nullptr);
        gQuestionAnswerer = nullptr;
        gMovedACard = 0;
    }
};

// The combo's row index is the size minus one: row 3 gives size 4, which the checks below expect
// to be 800 by 500.
TEST_F(TableDialogs, PreferencesSizeTakesEffectAtOnceAndCancelReturnsIt) {
    WindowSize(nullptr, 3);
    Settle();
    WithDialog(DoPrefsDialog, {Screenshot("preferences.png"),
                               [](GtkWidget *d) { gtk_combo_box_set_active(GTK_COMBO_BOX(Child(d, "sizes")), 3); },
                               [](GtkWidget *) {
                                   // This step runs a tick after the combo changed, so the new
                                   // size must already apply while the dialog is still open.
                                   EXPECT_EQ(gWindowSize, 4);
                                   EXPECT_EQ(gWindowWidth, 800);
                                   EXPECT_EQ(gWindowHeight, 500);
                                   EXPECT_EQ(gOffscreen1->bounds.Width(), 800);  // laid out again
                               },
                               ClickStep("cancel")});
    // Cancel returns size 3, and Offscreen 1 is laid out again to the restored window width.
    EXPECT_EQ(gWindowSize, 3);
    EXPECT_EQ(gOffscreen1->bounds.Width(), gWindowWidth);

    WithDialog(DoPrefsDialog,
               {[](GtkWidget *d) { gtk_combo_box_set_active(GTK_COMBO_BOX(Child(d, "sizes")), 3); }, ClickStep("ok")});
    EXPECT_EQ(gWindowSize, 4);
    // Puts size 3 back for the tests that follow in the same process.
    WindowSize(nullptr, 3);
    Settle();
}

// The pixels of a rectangle of a drawable.
std::vector<guint32> Pixels(GdkDrawable *from, const WEXRect &r) {
    // The system colormap is passed because a pixmap may have none of its own; the rectangle's
    // top-left is copied to the pixbuf's origin.
    GdkPixbuf *shot = gdk_pixbuf_get_from_drawable(nullptr, from, gdk_colormap_get_system(), r.left, r.top, 0, 0,
                                                   r.Width(), r.Height());
    std::vector<guint32> pixels;
    const guchar *row = gdk_pixbuf_get_pixels(shot);
    // Rows are stepped by the pixbuf's rowstride, which can be wider than the width times the
    // channel count.
    for (int y = 0; y < r.Height(); y++, row += gdk_pixbuf_get_rowstride(shot))
        for (int x = 0; x < r.Width(); x++) {
            const guchar *p = row + x * gdk_pixbuf_get_n_channels(shot);
            // Each pixel is packed as 0xRRGGBB from the first three channels; any alpha channel is
            // skipped by the channel count.
            pixels.push_back(static_cast<guint32>(p[0] << 16 | p[1] << 8 | p[2]));
        }
    g_object_unref(shot);
    return pixels;
}

// After a full redraw the table shows its shown buttons and the hilite the
// card list holds, on Offscreen 1 and on the window.
void ExpectButtonsAndHiliteShown(const char *after) {
    SCOPED_TRACE(after);
    CMyButton *buttons[] = {&gTheWindow->fHelpButton, &gTheWindow->fNewGameButton, &gTheWindow->fGiveUpButton};
    int shown = 0;
    for (CMyButton *b : buttons) {
        if (!b->IsVisibile())
            continue;
        shown++;
        const WEXRect r = b->fRect;
        const std::vector<guint32> drawn = Pixels(gOffscreen1->image->pixmap, r);
        const std::vector<guint32> window = Pixels(gTheWindow->drawable, r);
        // The button is painted again; if the pixels from before match afterwards, the full redraw
        // had already shown it correctly.
        b->Draw();
        EXPECT_EQ(drawn, Pixels(gOffscreen1->image->pixmap, r)) << "button " << b->fPictureId;
        // The window must hold what Offscreen 1 holds after the repaint, so the redraw also
        // reached the screen.
        EXPECT_EQ(window, Pixels(gOffscreen1->image->pixmap, r)) << "button " << b->fPictureId;
    }
    // Exactly two of the three buttons are expected to be visible on the table at this point.
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(gTheCardList.GetHiliteNumber(), CCardList::kAllMoves);
    ASSERT_GT(gTheCardList.fCount, 0);
    WEXRect card;
    // Measures the card of the list's first entry, which the hilite must cover.
    gGame->Pile(gTheCardList.fEntries[0].h)->GetCardRect(gTheCardList.fEntries[0].v, &card);
    const std::vector<guint32> drawn = Pixels(gOffscreen1->image->pixmap, card);
    // The plain pixels must differ from those first read, and hiliting again must restore them, so
    // what was seen was this list's own hilite.
    gTheCardList.UnhiliteEm();
    const std::vector<guint32> plain = Pixels(gOffscreen1->image->pixmap, card);
    gTheCardList.HiliteEm();
    EXPECT_NE(drawn, plain) << "the hilite is shown";
    EXPECT_EQ(drawn, Pixels(gOffscreen1->image->pixmap, card));
}

TEST_F(TableDialogs, ButtonsAndHiliteComeBackAfterASizeChangeAndABackground) {
    gTheCardList.SetHiliteNumber(CCardList::kAllMoves);
    // Ends at size 3, the size the other tests run at.
    for (short size : {4, 1, 3}) {
        WindowSize(nullptr, size);
        ASSERT_TRUE(Spin([] { return gDoUpdateDraw == 0; }));
        Settle();
        ExpectButtonsAndHiliteShown(("size " + std::to_string(size)).c_str());
    }
    WithDialog(DoChooseBackgroundDialog, {[](GtkWidget *d) { SelectRow(Child(d, "patt_list"), 1); }, ClickStep("ok")});
    ExpectButtonsAndHiliteShown("background");
    // Puts the first pattern back and clears the hilite, so later tests see the usual table.
    WithDialog(DoChooseBackgroundDialog, {[](GtkWidget *d) { SelectRow(Child(d, "patt_list"), 0); }, ClickStep("ok")});
    gTheCardList.SetHiliteNumber(0);
}

TEST_F(TableDialogs, PreferencesOptionsChangeOnlyWithOk) {
    gFlyingCardsOn = 1;
    gShowScore = 1;
    gLeftHanded = 0;
    gAutoPlayUpOn = 1;
    // The score box is toggled twice, so its value cannot show whether the changes were dropped;
    // the checks after each close leave it out.
    const std::vector<Step> changes = {
        [](GtkWidget *d) { Toggle(d, "flying"); }, [](GtkWidget *d) { Toggle(d, "score"); },
        [](GtkWidget *d) { Toggle(d, "score"); }, [](GtkWidget *d) { Toggle(d, "autoplay"); },
        [](GtkWidget *d) { Toggle(d, "lefthanded"); }};
    // Cancel, Escape and the close box must each drop all five changes.
    for (const Step &end : {ClickStep("cancel"), kEscape, kClose}) {
        std::vector<Step> steps = changes;
        steps.push_back(end);
        WithDialog(DoPrefsDialog, steps);
        EXPECT_EQ(gFlyingCardsOn, 1);
        EXPECT_EQ(gAutoPlayUpOn, 1);
        EXPECT_EQ(gLeftHanded, 0);
    }
    std::vector<Step> steps = changes;
    // Left-handed was toggled on by the changes, and choosing right-handed undoes it, so
    // gLeftHanded stays 0 after Return.
    steps.push_back([](GtkWidget *d) { Toggle(d, "righthanded"); });  // left, then right again
    steps.push_back(kReturn);
    WithDialog(DoPrefsDialog, steps);
    EXPECT_EQ(gFlyingCardsOn, 0);
    EXPECT_EQ(gAutoPlayUpOn, 0);
    EXPECT_EQ(gShowScore, 1);  // toggled twice: as it was
    EXPECT_EQ(gLeftHanded, 0);

    WithDialog(DoPrefsDialog, {[](GtkWidget *d) { Toggle(d, "lefthanded"); }, [](GtkWidget *d) { Toggle(d, "flying"); },
                               ClickStep("ok")});
    EXPECT_EQ(gLeftHanded, 1);
    EXPECT_EQ(gFlyingCardsOn, 1);
    // Restores the values the other tests expect.
    gLeftHanded = 0;
    gAutoPlayUpOn = 1;
}

// At whatever size the table is: the two faces differ in the ace's corner
// and pips, not at one given pixel of every size.
TEST_F(TableDialogs, PreferencesAlternativeFacesRedrawTheCards) {
    const short before = gPlayer->fAltCardFaces;
    // Rectangle 1 of gCardRects within the cards' offscreen view; the faces are compared over that
    // whole area, not at a single pixel.
    const auto ace = [] { return Pixels(gCardsOffView->image->pixmap, gCardRects[1]); };
    const std::vector<guint32> face = ace();
    WithDialog(DoPrefsDialog, {[](GtkWidget *d) { Toggle(d, "altfaces"); }, ClickStep("ok")});
    EXPECT_NE(gPlayer->fAltCardFaces, before);
    EXPECT_NE(ace(), face);
    // Toggling a second time must bring back the same value and the same pixels.
    WithDialog(DoPrefsDialog, {[](GtkWidget *d) { Toggle(d, "altfaces"); }, ClickStep("ok")});
    EXPECT_EQ(gPlayer->fAltCardFaces, before);
    EXPECT_EQ(ace(), face);
}

TEST(PreferencesSizes, OfferedByScreenWidth) {
    // 800 still gives 4 and 801 gives 5; 1280 gives 6 and 1281 gives 7, so each width limit
    // belongs to the smaller count.
    const int cases[][2] = {{640, 3}, {800, 4}, {801, 5}, {1024, 5}, {1280, 6}, {1281, 7}, {1600, 7}};
    for (const auto &c : cases)
        EXPECT_EQ(SizesOffered(c[0]), c[1]) << c[0];
}

TEST_F(TableDialogs, ChoosingEachGameDealsIt) {
    for (short id = 0; id < kGameCount; id++) {
        // The choice starts at the next id (wrapping to 0 for the last), so only choosing the row
        // can set it to id.
        const short other = static_cast<short>((id + 1) % kGameCount);
        gGameChoice = other;
        std::vector<Step> steps = {[id](GtkWidget *d) { SelectRow(Child(d, "gamelist"), id); }, ClickStep("ok")};
        if (id == 0) {
            // Both inserts go to the front, so the title check runs first, then the screenshot,
            // then the selection.
            steps.insert(steps.begin(), Screenshot("choose-game.png"));
            // Its own title, not the Music item's word.
            steps.insert(steps.begin(),
                         [](GtkWidget *d) { EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(d)), "Choose Game"); });
        }
        WithDialog(ChooseGame, steps);
        EXPECT_EQ(gGameChoice, id);
        ASSERT_NE(gGame, nullptr);
        // The new deal's name must be the one the id stands for.
        EXPECT_STREQ(gGame->fGameName, GameNameOfId(id));
    }
}

TEST_F(TableDialogs, ChooseGameCancelEscapeAndCloseKeepTheDeal) {
    const short choice = gGameChoice;
    // Comparing the pointer shows that no new game object was made.
    CGame *game = gGame;
    for (const Step &end : {ClickStep("cancel"), kEscape, kClose}) {
        // A row other than the current choice is selected, so a close that applied it would be
        // seen.
        WithDialog(ChooseGame,
                   {[choice](GtkWidget *d) { SelectRow(Child(d, "gamelist"), (choice + 3) % kGameCount); }, end});
        EXPECT_EQ(gGameChoice, choice);
        EXPECT_EQ(gGame, game);
    }
    // Return is OK.
    WithDialog(ChooseGame, {[](GtkWidget *d) { SelectRow(Child(d, "gamelist"), 5); }, kReturn});
    EXPECT_EQ(gGameChoice, 5);
}

std::string FileBytes(const std::string &path) {
    // A missing file yields an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(TableDialogs, ChooseGameAsksWhenACardMovedAndLeavesAChallenge) {
    // Static, so the captureless lambda, which must convert to a plain function pointer, can
    // record the id it was asked.
    static int asked;
    asked = 0;
    gQuestionAnswerer = [](short id) -> short {
        asked = id;
        return 0;
    };
    gAskIfTheyWantToGiveUp = 0;
    gMovedACard = 1;
    gGameWon = 0;
    const short choice = gGameChoice;
    // With a card moved, ChooseGame asks first; the answerer returns 0, so the choice stays and no
    // dialog opens that could stall the test.
    ChooseGame();  // refused: no dialog at all
    EXPECT_EQ(asked, 11000);
    EXPECT_EQ(gGameChoice, choice);

    // A challenge from someone else is in play: giving it up ranks the player
    // in its file, and the chosen game is a deal of its own whose end never
    // reaches that file.
    const std::string path = std::string(getenv("HOME")) + "/peer.chal";
    gChallengeFileSpec.SetFileName(path.c_str());
    gChallengeGame.IChallengeGame();
    std::strcpy(gChallengeGame.fGameName, "Klondike");
    gChallengeGame.fNumRows = 1;
    std::strcpy(gChallengeGame.fRows[0].fName, "Peer");
    gChallengeGame.fRows[0].fTime = 90;
    gChallengeGame.fRows[0].fScore = 30;
    // The 1 passed here and the file's contents are what the later checks read back.
    ASSERT_EQ(gChallengeGame.WriteFile(&gChallengeFileSpec, 1), 0);
    // Every question is now answered with 1, so giving up the challenge goes ahead.
    gQuestionAnswerer = [](short) -> short { return 1; };
    gPlayingChallengeGame = 1;
    WithDialog(ChooseGame, {[](GtkWidget *d) { SelectRow(Child(d, "gamelist"), 7); }, ClickStep("ok")});
    EXPECT_EQ(gGameChoice, 7);
    EXPECT_EQ(gPlayingChallengeGame, 0);  // a deal of its own, not the challenge's
    EXPECT_EQ(gGameStarted, 1);
    const std::string before = FileBytes(path);
    // Giving the challenge up must have written the player's row into its file, found here by the
    // name in its bytes.
    EXPECT_NE(before.find("Ann"), std::string::npos) << "the given-up challenge is ranked";
    gMovedACard = 1;
    const unsigned char stats = gShowStatsAfterGame;
    // Switched off for this call and put back just after.
    gShowStatsAfterGame = 0;
    DoNewGameStuff(7, 11000, 0, 0);  // the chosen deal given up
    gShowStatsAfterGame = stats;
    // Ending the chosen deal must leave the challenge file byte for byte as it was.
    EXPECT_EQ(FileBytes(path), before);
    gQuestionAnswerer = nullptr;
    gAskIfTheyWantToGiveUp = 1;
}

TEST_F(TableDialogs, HelpShowsTheGameThenTopicsWithoutTheTitle) {
    // Each of these closers must close help; the steps check that topic row 2 hides the game title
    // and row 0 shows it again.
    for (const Step &end : {ClickStep("ok"), kReturn, kClose}) {
        WithDialog(DisplayHelp,
                   {Screenshot("help.png"),
                    [](GtkWidget *d) {
                        EXPECT_TRUE(gtk_widget_get_visible(Child(d, "gametitle")));
                        SelectRow(Child(d, "topiclist"), 2);
                    },
                    [](GtkWidget *d) {
                        EXPECT_FALSE(gtk_widget_get_visible(Child(d, "gametitle")));
                        SelectRow(Child(d, "topiclist"), 0);
                    },
                    [](GtkWidget *d) { EXPECT_TRUE(gtk_widget_get_visible(Child(d, "gametitle"))); }, end});
    }
    // Escape does not close it: only OK, Return and the window's close do.
    WithDialog(DisplayHelp, {kEscape, [](GtkWidget *d) { EXPECT_TRUE(gtk_widget_get_visible(d)); }, ClickStep("ok")});
    // The table's help button opens it too.
    WithDialog([] { gTheWindow->fHelpButton.DoCommand(); }, {ClickStep("ok")});
}

TEST_F(TableDialogs, BackgroundDialogAppliesTheSelectedEntryOfItsOwnList) {
    // Pointers into the player's settings, so each check reads the value as the last dialog left
    // it.
    short *type = gServices().PlayerBackgroundType();
    char *name = gServices().PlayerBackgroundName();
    ASSERT_GT(gBGManager.fPatternCount, 1);
    ASSERT_GT(gBGManager.fPictureCount, 0);
    // Copied into strings before any dialog runs, so the expected names are fixed.
    const std::string secondPattern = gBGManager.Entry(kPatternBackground, 1)->name;
    const std::string firstPicture = gBGManager.Entry(kPictureBackground, 0)->name;

    WithDialog(DoChooseBackgroundDialog,
               {[](GtkWidget *d) { gtk_notebook_set_current_page(GTK_NOTEBOOK(Child(d, "notebook1")), 0); },
                [](GtkWidget *d) { SelectRow(Child(d, "patt_list"), 1); }, Screenshot("choose-background.png"),
                ClickStep("ok")});
    EXPECT_EQ(*type, kPatternBackground);
    // A char pointer compared with a std::string, which compares the text.
    EXPECT_EQ(name, secondPattern);
    EXPECT_EQ(gBGManager.fCurIndex, 1);
    // A table pixel taken with the pattern applied, used below to see that the picture changed the
    // table.
    const guint32 pattern = TablePixel(2, 2);

    // A picture selected, then the gradients page shown: the picture is applied.
    WithDialog(DoChooseBackgroundDialog,
               {[](GtkWidget *d) { gtk_notebook_set_current_page(GTK_NOTEBOOK(Child(d, "notebook1")), 2); },
                [](GtkWidget *d) { SelectRow(Child(d, "pic_list"), 0); },
                [](GtkWidget *d) { gtk_notebook_set_current_page(GTK_NOTEBOOK(Child(d, "notebook1")), 1); }, kReturn});
    EXPECT_EQ(*type, kPictureBackground);
    EXPECT_EQ(name, firstPicture);
    EXPECT_NE(TablePixel(2, 2), pattern);

    // Cancel, Escape and the window's close change nothing.
    for (const Step &end : {ClickStep("cancel"), kEscape, kClose}) {
        WithDialog(DoChooseBackgroundDialog, {[](GtkWidget *d) { SelectRow(Child(d, "grad_list"), 0); }, end});
        EXPECT_EQ(*type, kPictureBackground);
        EXPECT_EQ(name, firstPicture);
    }

    // A random choice draws anew at each OK.
    WithDialog(DoChooseBackgroundDialog,
               {[](GtkWidget *d) { gtk_notebook_set_current_page(GTK_NOTEBOOK(Child(d, "notebook1")), 3); },
                [](GtkWidget *d) { SelectRow(Child(d, "rand_list"), 1); }, ClickStep("ok")});
    // The player keeps the random type and the name of random choice 1, while the manager's
    // current type is a pattern.
    EXPECT_EQ(*type, kRandomBackground);
    EXPECT_STREQ(name, gBGManager.RandomName(1));
    EXPECT_EQ(gBGManager.fCurType, kPatternBackground);
    EXPECT_EQ(gRandomBGIsValid, 1);

    // Opened on a random choice, it shows that choice selected.
    WithDialog(DoChooseBackgroundDialog,
               {[](GtkWidget *d) {
                    EXPECT_EQ(SelectedRow(Child(d, "rand_list")), 1);
                    EXPECT_EQ(gtk_notebook_get_current_page(GTK_NOTEBOOK(Child(d, "notebook1"))), 3);
                    EXPECT_STREQ(static_cast<char *>(g_object_get_data(G_OBJECT(d), "selection")),
                                 gBGManager.RandomName(1));
                },
                ClickStep("cancel")});
    *type = kPatternBackground;
    // 256 bounds the copy into the player's name buffer; the redraw shows the restored pattern.
    g_strlcpy(name, gBGManager.Entry(kPatternBackground, 0)->name, 256);
    gBackgroundOffView->Draw();
}

// A preview shows its entry as the entry's own type draws it, whatever page
// is shown: the random choices' dice once, stretched, and a pattern tiled.
TEST_F(TableDialogs, BackgroundPreviewIsTheSameOnEveryPage) {
    // The steps cannot capture the loop's entry, so these statics hand over the list, the row and
    // the captured previews.
    static const struct {
        const char *list;
        int row;
    } kEntries[] = {{"rand_list", 3}, {"rand_list", 0}, {"patt_list", 1}};
    for (const auto &entry : kEntries) {
        SCOPED_TRACE(std::string(entry.list) + " row " + std::to_string(entry.row));
        static const char *sList;
        static int sRow;
        static std::vector<std::vector<guint32>> sSeen;
        sList = entry.list;
        sRow = entry.row;
        sSeen.clear();
        std::vector<Step> steps = {[](GtkWidget *d) { SelectRow(Child(d, sList), sRow); }};
        for (int page = 0; page < 4; page++)
            steps.push_back([page](GtkWidget *d) {
                gtk_notebook_set_current_page(GTK_NOTEBOOK(Child(d, "notebook1")), page);
                GtkWidget *preview = Child(d, "preview_area");
                // Queued and then processed at once, with a flush, so the preview is drawn before
                // its pixels are read.
                gtk_widget_queue_draw(preview);
                gdk_window_process_updates(preview->window, TRUE);
                gdk_flush();
                sSeen.push_back(Pixels(preview->window, WEXRect(0, 0, 240, 180)));
            });
        steps.push_back(ClickStep("cancel"));
        WithDialog(DoChooseBackgroundDialog, steps);
        ASSERT_EQ(sSeen.size(), 4u);
        // An all-white preview would mean nothing was drawn.
        EXPECT_NE(sSeen[0], std::vector<guint32>(sSeen[0].size(), 0xFFFFFF)) << "the preview shows the entry";
        // Every page must show the same preview that page 0 showed.
        for (int page = 1; page < 4; page++)
            EXPECT_EQ(sSeen[page], sSeen[0]) << "page " << page << " against the patterns page";
    }
}

TEST_F(TableDialogs, TheMenuItemsOpenTheirDialogs) {
    const short choice = gGameChoice;
    const struct {
        long command;
        const char *close;
    } items[] = {{208, "cancel"}, {210, "cancel"}, {300, "cancel"}, {502, "ok"}};
    for (const auto &item : items) {
        const long command = item.command;
        WithDialog([command] { gZAVMenu.DoCmd(command); }, {ClickStep(item.close)});
    }
    // Opening the dialogs from the menu and closing them without OK must leave the game choice
    // alone.
    EXPECT_EQ(gGameChoice, choice);
}

TEST(GradientThumbnails, StepEvenlyPerRow) {
    std::array<std::array<unsigned short, 3>, 64> rows;
    // The numbers are read as hex: a start and an end colour, giving 64 rows of 16-bit red, green
    // and blue.
    ASSERT_TRUE(GradientThumbnailRows("Red 0 10 FFFF FFFF 10 0", &rows));
    // Red rises from 0 towards 0xFFFF; 0xFFFF divided by 64 is 1023 after truncation, so row 63 is
    // 63 times 1023, or 64449.
    EXPECT_EQ(rows[1][0] - rows[0][0], 1023);
    EXPECT_EQ(rows[63][0], 63 * 1023);
    // Green starts and ends at 0x10, so it stays 0x10; blue falls from 0xFFFF by the same 1023
    // each row.
    EXPECT_EQ(rows[63][1], 0x10);
    EXPECT_EQ(rows[0][2], 0xFFFF);
    EXPECT_EQ(rows[1][2], 0xFFFF - 1023);
    // A line with too few numbers is rejected.
    EXPECT_FALSE(GradientThumbnailRows("Broken 0 0", &rows));
}

}  // namespace

int main(int argc, char **argv) { return RunProgramTests(argc, argv); }
