// The score box's digits and pressed look, and the table buttons, drawn with
// the built pictures into the offscreens of a table window.
// test-labels: x11
#include <gtest/gtest.h>

#include <string>

#include "engine/CGame.h"
#include "engine/EngineDrawing.h"
#include "engine/EngineGlobals.h"
#include "rendering/CMyButton.h"
#include "shell/flow/GameFlow.h"
#include "shell/players/Players.h"
#include "tests/shell/TableWindow.h"

namespace {

bool gHaveWindow = false;

// Pixels of r in two views differ in how many places.
int Differences(WEXOffView *a, WEXOffView *b, const WEXRect &r) {
    GdkImage *ia = gdk_drawable_get_image(a->image->pixmap, r.left, r.top, r.Width(), r.Height());
    GdkImage *ib = gdk_drawable_get_image(b->image->pixmap, r.left, r.top, r.Width(), r.Height());
    int wrong = 0;
    for (int y = 0; y < r.Height(); y++)
        for (int x = 0; x < r.Width(); x++)
            wrong += gdk_image_get_pixel(ia, x, y) != gdk_image_get_pixel(ib, x, y);
    g_object_unref(ia);
    g_object_unref(ib);
    return wrong;
}

guint32 PixelOf(WEXOffView *view, int x, int y) {
    GdkImage *image = gdk_drawable_get_image(view->image->pixmap, x, y, 1, 1);
    guint32 p = gdk_image_get_pixel(image, 0, 0) & 0xFFFFFF;
    g_object_unref(image);
    return p;
}

void Erase(WEXView *view, const WEXRect &r) {
    gSrcRect = r;
    gDestRect = r;
    IssueDrawing(view, kErase);
}

// Picture id drawn centred in r on a clean ground into view.
void Picture(WEXView *view, short id, const WEXRect &r) {
    Erase(view, r);
    gDestRect = r;
    gPictID = id;
    IssueDrawing(view, kDrawImage32);
}

class ScoreAndButtons : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gHaveWindow)
            GTEST_SKIP() << "needs an X display";
        gGame = &game;
        gPlayer = &gPlayers[0];
        gShowScore = 1;
        gMovedACard = 0;
        gDrawView = gOffscreen1;
    }
    void TearDown() override {
        gGame = nullptr;
        gMovedACard = 0;
        gMouseTrackingMode = kTrackNothing;
    }
    CGame game;
};

TEST_F(ScoreAndButtons, TheScoreShowsItsDigitsWithTheMinusBeforeTheFirstOne) {
    // Cells: the one before the hundreds, hundreds, tens, units; 11 blank, 13 minus.
    const struct {
        short score;
        short cells[4];
        // clang-format off
    } rows[] = {
        {0, {11, 11, 11, 0}},   {5, {11, 11, 11, 5}},     {105, {11, 1, 0, 5}},  {40, {11, 11, 4, 0}},
        {-7, {11, 11, 13, 7}},  {-52, {11, 13, 5, 2}},    {-125, {13, 1, 2, 5}}, {999, {11, 9, 9, 9}},
    };
    // clang-format on
    WEXPoint first;
    first.Set(100, 100);
    const WEXRect area(static_cast<short>(first.h - 26), first.v, static_cast<short>(first.h + 3 * 26), 150);
    for (const auto &row : rows) {
        gDrawView = gOffscreen1;
        Erase(gOffscreen1, area);
        game.DrawScoreDigits(row.score, first);
        gDrawView = gOffscreen2;
        Erase(gOffscreen2, area);
        for (short i = 0; i < 4; i++) {
            WEXPoint cell = first;
            cell.h = static_cast<short>(first.h + (i - 1) * 26);
            game.DrawDigit(row.cells[i], cell);
        }
        EXPECT_EQ(Differences(gOffscreen1, gOffscreen2, area), 0) << row.score;
    }
    // The digits are there at all: 8 differs from an empty cell.
    Erase(gOffscreen2, area);
    EXPECT_GT(Differences(gOffscreen1, gOffscreen2, area), 50);
}

TEST_F(ScoreAndButtons, TheBoxShowsTheScoreKeptAtACheatAndItsPressedLook) {
    game.fScoreLeft = 200;
    game.fScoreTop = 150;
    gScoreLeft = 200;
    gScoreTop = 150;
    game.fCheated = 1;
    gPlayer->fLastFairScore = 42;
    game.DrawScore();
    EXPECT_EQ(gScoreToDraw, 42);
    EXPECT_EQ(gScoreRect.left, 197);
    EXPECT_EQ(gScoreRect.top, 147);
    EXPECT_EQ(gScoreRect.right, 287);
    EXPECT_EQ(gScoreRect.bottom, 193);
    // Drawn again with nothing but the digits' cells left white: the box, its
    // frame and the digits are the same picture as before.
    gDrawView = gOffscreen2;
    gSrcRect = gScoreRect;
    gDestRect = gScoreRect;
    IssueDrawing(gOffscreen2, kCopyFromOffscreen1);
    game.fCheated = 0;
    gShowScore = 0;
    game.DrawScore();  // the box option off: nothing is drawn
    EXPECT_EQ(Differences(gOffscreen1, gOffscreen2, gScoreRect), 0);
    // Pressed: dark grey ground inside the frame, the digits one pixel lower and to the right.
    gShowScore = 1;
    game.HiliteScore();
    WEXRect inside = gScoreRect;
    inside.Inset(4, 4);
    EXPECT_EQ(PixelOf(gOffscreen1, inside.left + 1, inside.bottom - 2), PixelOf(gOffscreen1, inside.left, inside.top));
    EXPECT_NE(PixelOf(gOffscreen1, inside.left, inside.top), PixelOf(gOffscreen2, inside.left, inside.top));
}

// A button that counts its commands.
class CountingButton : public CMyButton {
public:
    void DoCommand() override { commands++; }
    void Move() override { Place(WEXRect(300, 200, 340, 225)); }
    int commands = 0;
};

TEST_F(ScoreAndButtons, AButtonShowsItsPressedPictureWhileThePointerStaysInside) {
    CountingButton button;
    button.IButton(8104);
    WEXPoint inside, outside;
    outside.Set(10, 10);
    inside.Set(320, 212);
    EXPECT_FALSE(button.PtInButton(inside));  // hidden: no press reaches it
    button.Show();
    inside.Set(static_cast<short>(button.fRect.left + 1), static_cast<short>(button.fRect.top + 1));
    const WEXRect nominal(300, 200, 340, 225);
    auto shows = [&](short picture) {
        Picture(gOffscreen2, picture, nominal);
        return Differences(gOffscreen1, gOffscreen2, nominal) == 0;
    };
    EXPECT_TRUE(shows(8104));
    // The clickable area is the picture's own rectangle, centred in the nominal one.
    EXPECT_EQ(button.fRect.left + button.fRect.right, nominal.left + nominal.right);

    ASSERT_TRUE(button.TrackButtonPress());
    EXPECT_EQ(gMouseTrackingMode, kTrackButton);
    EXPECT_TRUE(shows(8105));
    button.DoMouseMoved(outside);
    EXPECT_TRUE(shows(8104));
    button.DoMouseUp();
    EXPECT_EQ(button.commands, 0);
    EXPECT_EQ(gMouseTrackingMode, kTrackNothing);

    button.TrackButtonPress();
    button.DoMouseMoved(outside);
    button.DoMouseMoved(inside);
    EXPECT_TRUE(shows(8105));
    button.DoMouseUp();
    EXPECT_EQ(button.commands, 1);
    EXPECT_TRUE(shows(8104));
    EXPECT_EQ(gCurrentButtonToTrack, nullptr);

    button.Hide();
    Erase(gOffscreen2, nominal);
    EXPECT_EQ(Differences(gOffscreen1, gOffscreen2, nominal), 0);
    EXPECT_FALSE(button.PtInButton(inside));
}

TEST_F(ScoreAndButtons, NewGameBeforeTheFirstMoveAndGiveUpAfterItShareOnePlace) {
    ZAVWindow *w = gTheWindow;
    w->SetUpButtons();
    w->UpdateButtons();
    EXPECT_TRUE(w->fNewGameButton.IsVisibile());
    EXPECT_FALSE(w->fGiveUpButton.IsVisibile());
    EXPECT_TRUE(w->fHelpButton.IsVisibile());
    const WEXRect place(static_cast<short>(gWindowWidth - 60), 30, static_cast<short>(gWindowWidth - 20), 55);
    Picture(gOffscreen2, 8100, place);
    EXPECT_EQ(Differences(gOffscreen1, gOffscreen2, place), 0);
    gMovedACard = 1;
    w->UpdateButtons();
    EXPECT_FALSE(w->fNewGameButton.IsVisibile());
    EXPECT_TRUE(w->fGiveUpButton.IsVisibile());
    Picture(gOffscreen2, 8102, place);
    EXPECT_EQ(Differences(gOffscreen1, gOffscreen2, place), 0);
    w->HideButtons();
    Erase(gOffscreen2, place);
    EXPECT_EQ(Differences(gOffscreen1, gOffscreen2, place), 0);
}

TEST_F(ScoreAndButtons, ButtonsMoveWithTheWindowSize) {
    for (short size : {1, 7, 3}) {
        gWindowSize = size;
        SetSizeGlobals();
        CGiveUpButton giveUp;
        giveUp.IButton(8102);
        CHelpButton help;
        help.IButton(8104);
        EXPECT_EQ(giveUp.fRect.left, gWindowWidth - 60) << size;
        EXPECT_EQ(giveUp.fRect.top, 30);
        EXPECT_EQ(giveUp.fRect.bottom, 55);
        EXPECT_EQ(help.fRect.right, gWindowWidth - 20) << size;
        EXPECT_EQ(help.fRect.top, 5);
        EXPECT_FALSE(giveUp.IsVisibile());
    }
}

}  // namespace

int main(int argc, char **argv) {
    gHaveWindow = table_window::Open(&argc, &argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
