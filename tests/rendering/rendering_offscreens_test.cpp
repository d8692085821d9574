// The offscreen views: their sizes at every window size, stepping down when
// memory runs out, the views of moving cards made later, the first drawings,
// the background kinds and the redraws.
// test-labels: x11
#include <string>

#include "platform/WEXApp.h"
#include "rendering/FlyingCards.h"
#include "rendering/InstalledTable.h"
#include "rendering/MoveKinds.h"
#include "tests/rendering/RenderingTable.h"

using namespace rendering_test;

namespace {

bool RefuseGradient(short width, short) { return width != 1; }
int gAllocations = 0;
// Every third allocation fails: the background and Offscreen 1 are made, Offscreen 2 is not.
bool RefuseEveryThird(short, short) { return ++gAllocations % 3 != 0; }

}  // namespace

class Allocation : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveDisplay())
            GTEST_SKIP() << "needs an X display";
        ClearErrorCode();
        ChooseBackground(kPatternBackground, "Tile");
    }
    void TearDown() override {
        gOffViewAllocationCheck = nullptr;
        DisposeAllTheOffscreenStuff();
        gDrawView = nullptr;
    }
};

TEST_F(Allocation, EveryViewAtEachWindowSize) {
    for (short size = 1; size <= 7; size++) {
        UseWindowSize(size);
        ASSERT_EQ(AllocateEverything(), 0) << size;
        EXPECT_EQ(gWindowSize, size);
        auto sizeOf = [](WEXOffView *view) {
            return std::to_string(view->image->bounds.Width()) + "x" + std::to_string(view->image->bounds.Height());
        };
        const std::string table = std::to_string(gWindowWidth) + "x" + std::to_string(gWindowHeight);
        const std::string card = std::to_string(gCardWidth) + "x" + std::to_string(gCardHeight);
        EXPECT_EQ(sizeOf(gBackgroundOffView), table);
        EXPECT_EQ(sizeOf(gOffscreen1), table);
        EXPECT_EQ(sizeOf(gOffscreen2), table);
        EXPECT_EQ(gOffscreen1->which, 0);
        EXPECT_EQ(gOffscreen2->which, 1);
        EXPECT_EQ(sizeOf(gCardsOffView), "1404x600");
        EXPECT_EQ(sizeOf(gMovingPileOffView), std::to_string(gCardWidth) + "x" + std::to_string(gWindowHeight));
        EXPECT_EQ(sizeOf(gCardBackOffView), card);
        EXPECT_EQ(sizeOf(gScoreIndentationOffView), "90x46");
        EXPECT_EQ(sizeOf(gPileOffView), "48x68");
        EXPECT_EQ(gPileOffView->bounds.Width(), gCardWidth);  // the view itself is card-sized
        // New views start black, not with the server's leftovers.
        EXPECT_EQ(At(gOffscreen1, gWindowWidth - 1, gWindowHeight - 1), kBlack);
        EXPECT_EQ(gCardsOffView->fLastPicture, -1);
    }
}

TEST_F(Allocation, RunningOutOfMemoryStepsTheSizeDown) {
    // Refused before the server is asked, or by the server itself, which is
    // only found once the whole set has been asked for.
    struct Case {
        const char *name;
        bool (*check)(short width, short height);
    };
    const Case cases[] = {
        {"refused at once", [](short width, short) { return width <= 800 || width == 1404; }},
        {"refused by the server",
         [](short width, short) {
             if (!(width <= 800 || width == 1404)) {
                 GdkPixmap *bad = gdk_pixmap_new(gdk_get_default_root_window(), 1, 1, 13);
                 if (bad)
                     g_object_unref(bad);
             }
             return true;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UseWindowSize(6);
        gOffViewAllocationCheck = c.check;
        EXPECT_EQ(AllocateEverything(), 0);
        EXPECT_EQ(gWindowSize, 4);
        EXPECT_EQ(gWindowWidth, 800);
        EXPECT_EQ(gCardWidth, 56);
        EXPECT_EQ(gErrorCode, 0);
        EXPECT_EQ(gOffscreen1->fImage.bounds.Width(), 800);
        ASSERT_NE(gOffscreen2, nullptr);
    }
}

TEST_F(Allocation, WhenEvenTheSmallestSizeFailsNothingDangles) {
    UseWindowSize(3);
    ASSERT_EQ(AllocateEverything(), 0);
    gDrawView = gOffscreen1;
    // Offscreen 2 never fits: the loop runs down to size 1 and gives up.
    gAllocations = 0;
    gOffViewAllocationCheck = RefuseEveryThird;
    EXPECT_EQ(AllocateEverything(), -666);
    EXPECT_EQ(gWindowSize, 1);
    EXPECT_EQ(gErrorCode, 0);
    EXPECT_EQ(gDrawView, nullptr);           // its view was freed
    ASSERT_NE(gBackgroundOffView, nullptr);  // what was made stays
    ASSERT_NE(gOffscreen1, nullptr);
    EXPECT_EQ(gOffscreen2, nullptr);
    EXPECT_EQ(gCardsOffView, nullptr);
    // Drawing with the missing views draws nothing and does not crash.
    gOffViewAllocationCheck = nullptr;
    EXPECT_EQ(UpdateOffscreenViews(), 0);
    gDrawView = gOffscreen1;
    WEXRect r(10, 10, 48, 63);
    DrawCard(1, 1, &r, 1);
    DrawCardBack(&r);
    DrawEmptyPile(&r);
    DrawGreyedOutCard(2, 1, &r, 1);
    gSrcRect = r;
    gDestRect = r;
    gDrawingMode = kCopyFromOffscreen2;
    gOffscreen1->Draw();
    EXPECT_EQ(gDrawingMode, kNoDrawingMode);
}

// A new player's settings draw the background into the views before they are
// first shown; showing them takes that drawing as it is, and a view not drawn
// yet is drawn then.
TEST_F(Allocation, ABackgroundDrawnBeforeTheFirstShowIsNotDrawnAgain) {
    UseWindowSize(1);
    ASSERT_EQ(AllocateEverything(), 0);
    gBackgroundOffView->DoDraw();
    const WEXRect mark(0, 0, 10, 10);
    Fill(gBackgroundOffView, mark, kWhite);
    EXPECT_EQ(UpdateOffscreenViews(), 0);
    EXPECT_EQ(At(gBackgroundOffView, 5, 5), kWhite);
    EXPECT_EQ(At(gOffscreen1, 5, 5), kWhite);  // erased from it
    EXPECT_EQ(At(gBackgroundOffView, 8, 16), kTileCorner);

    ASSERT_EQ(AllocateEverything(), 0);
    EXPECT_EQ(UpdateOffscreenViews(), 0);
    EXPECT_EQ(At(gBackgroundOffView, 8, 8), kTileCorner);
    EXPECT_EQ(At(gOffscreen1, 9, 8), kTile);
}

TEST_F(Allocation, UnmeasurableScoreBoxKeepsItsUsualSize) {
    InitializeDB(ZAV_TEST_FIXTURES "/rendering/ZAV-noscore.txt");
    UseWindowSize(1);
    short status = AllocateEverything();
    InitializeDB(ZAV_TEST_FIXTURES "/rendering/ZAV.txt");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(gWindowSize, 1);
    ASSERT_NE(gScoreIndentationOffView, nullptr);
    EXPECT_EQ(gScoreIndentationOffView->fImage.bounds.Width(), 90);
    EXPECT_EQ(gScoreIndentationOffView->fImage.bounds.Height(), 46);
}

class Backgrounds : public Table {
protected:
    guint32 Background(int x, int y) { return At(gBackgroundOffView, x, y); }
    void Redraw(short type, const char *name) {
        ChooseBackground(type, name);
        gBackgroundOffView->Draw();
    }
};

TEST_F(Backgrounds, SquarePicturesAreTiledAndWideOnesStretched) {
    EXPECT_EQ(Background(0, 0), kTileCorner);
    EXPECT_EQ(Background(8, 16), kTileCorner);
    EXPECT_EQ(Background(9, 16), kTile);
    EXPECT_EQ(Background(504, 296), kTileCorner);  // the last, clipped tiles
    // By shape, whatever the list: a square "picture" file is tiled too.
    Redraw(kPictureBackground, "Square");
    EXPECT_EQ(Background(16, 8), kTileCorner);
    EXPECT_EQ(Background(17, 8), kTile);
    Redraw(kPictureBackground, "Wide");
    EXPECT_EQ(Background(0, 0), kWide);
    EXPECT_EQ(Background(gWindowWidth - 1, gWindowHeight - 1), kWide);
    EXPECT_EQ(gBGError, 0);
}

TEST_F(Backgrounds, AnUnreadableBackgroundFallsBackToTheFirstPattern) {
    for (const char *name : {"Empty", "Missing", "Nowhere"}) {
        Redraw(kPatternBackground, "Wide");  // not a pattern name either
        EXPECT_EQ(std::string(gServices().PlayerBackgroundName()), "Tile");
        Fill(gBackgroundOffView, WEXRect(0, 0, 20, 20), kWhite);
        Redraw(kPatternBackground, name);
        EXPECT_EQ(gBGError, 0) << name;
        EXPECT_EQ(*gServices().PlayerBackgroundType(), kPatternBackground);
        EXPECT_EQ(std::string(gServices().PlayerBackgroundName()), "Tile") << name;
        EXPECT_EQ(Background(9, 9), kTile) << name;
    }
}

TEST_F(Backgrounds, WhenEvenTheDefaultPatternFailsTheTableIsPlain) {
    BGInfo *first = gBGManager.fLists[400];
    gBGManager.fLists[400] = gBGManager.fLists[401];  // "Empty" is now the first pattern
    Fill(gBackgroundOffView, WEXRect(0, 0, 20, 20), kWhite);
    Redraw(kPatternBackground, "Missing");
    gBGManager.fLists[400] = first;
    EXPECT_EQ(gBGError, 15);
    EXPECT_EQ(Background(9, 9), 0x005D1Fu);  // the plain table colour, not what was there
    Redraw(kPatternBackground, "Tile");
    EXPECT_EQ(gBGError, 0);
}

TEST_F(Backgrounds, GradientsStepEvenlyAndEndShortOfTheirTarget) {
    WEXRect r(0, 0, 3, 100);
    WEXColor top, bottom;
    top.Set(0, 0, 0);
    bottom.Set(0, 0, 0xFFFF);
    gBackgroundOffView->DoGradient(&top, &bottom, &r);
    EXPECT_EQ(gGradOffView, nullptr);  // gone after the drawing
    // 655 a row: row 99 holds 64845, whose top byte is 0xFD.
    EXPECT_EQ(Background(0, 0), 0x000000u);
    EXPECT_EQ(Background(2, 99), static_cast<guint32>(64845 >> 8));
    EXPECT_EQ(Background(1, 50), static_cast<guint32>((50 * 655) >> 8));
    Redraw(kGradientBackground, "Red");
    EXPECT_EQ(Background(100, 100), 0xFF0000u);
}

TEST_F(Backgrounds, AGradientThatCannotBeMadeLeavesNoErrorBehind) {
    gOffViewAllocationCheck = RefuseGradient;
    Fill(gBackgroundOffView, WEXRect(0, 0, 20, 20), kWhite);
    Redraw(kGradientBackground, "Blue");
    gOffViewAllocationCheck = nullptr;
    EXPECT_EQ(gErrorCode, 0);
    EXPECT_EQ(gGradOffView, nullptr);
    EXPECT_EQ(Background(9, 9), kWhite);
    // So the next allocation keeps its size.
    EXPECT_EQ(AllocateEverything(), 0);
    EXPECT_EQ(gWindowSize, 1);
}

TEST_F(Backgrounds, TheOffscreensStartAsTheBackgroundWithTheTableAsMask) {
    EXPECT_EQ(At(gOffscreen1, 8, 8), kTileCorner);
    EXPECT_EQ(At(gOffscreen2, 9, 8), kTile);
    EXPECT_EQ(At(gOffscreen1, gWindowWidth - 1, gWindowHeight - 1), TileAt(gWindowWidth - 1, gWindowHeight - 1));
    EXPECT_EQ(gOffscreen1->GetMask()->bounds.rect.right, gWindowWidth);
    EXPECT_EQ(At(gCardBackOffView, gCardWidth / 2, gCardHeight / 2), kBack);
    EXPECT_EQ(At(gCardBackOffView, 0, gCardHeight / 2), kBlack);  // its rounded frame
    EXPECT_EQ(At(gPileOffView, 1, 30), kSlotRing);
    EXPECT_EQ(At(gScoreIndentationOffView, 1, 20), kScoreRing);
}

TEST_F(Backgrounds, ASecondUpdateRedrawsOnlyTheCardBack) {
    const WEXRect mark(0, 0, 10, 10);
    Fill(gBackgroundOffView, mark, kWhite);
    Fill(gOffscreen1, mark, kWhite);
    Fill(gCardsOffView, mark, kWhite);
    Fill(gPileOffView, mark, kWhite);
    Fill(gCardBackOffView, WEXRect(10, 10, 20, 20), kWhite);
    const short cursor = gCursorIndex;
    EXPECT_EQ(UpdateOffscreenViews(), 0);
    EXPECT_EQ(At(gBackgroundOffView, 5, 5), kWhite);
    EXPECT_EQ(At(gOffscreen1, 5, 5), kWhite);
    EXPECT_EQ(At(gCardsOffView, 5, 5), kWhite);
    EXPECT_EQ(At(gPileOffView, 5, 5), kWhite);
    EXPECT_EQ(At(gCardBackOffView, 15, 15), kBack);
    EXPECT_EQ(gCursorIndex, cursor);
}

TEST_F(Backgrounds, DrawEverythingWithoutAGameLeavesNoCopyPending) {
    gDrawingMode = kErase;
    Fill(gOffscreen1, WEXRect(0, 0, 10, 10), kWhite);
    EXPECT_EQ(DrawEverything(), 0);
    EXPECT_EQ(gDrawingMode, kNoDrawingMode);
    EXPECT_EQ(At(gOffscreen1, 5, 5), kWhite);  // the table offscreens are not erased again
}

int main(int argc, char **argv) { return Main(argc, argv); }

class MovingViews : public Table {
protected:
    void TearDown() override {
        SetFrameClock(nullptr);
        Table::TearDown();
    }
    static unsigned StepClock() {
        static unsigned now = 0;
        return now += 5;
    }
};

TEST_F(MovingViews, LeftForLaterTheyAreMadeOnFirstUseErasedToTheTable) {
    ASSERT_EQ(AllocateEverything(true), 0);
    EXPECT_EQ(gOffscreen2, nullptr);
    EXPECT_EQ(gMovingPileOffView, nullptr);
    ASSERT_NE(gOffscreen1, nullptr);
    ASSERT_NE(gCardsOffView, nullptr);
    ASSERT_EQ(UpdateOffscreenViews(), 0);  // the missing ones are passed over

    // A card flying right away finds its scratch view, shown as the table.
    SetFrameClock(StepClock);
    WEXRect from = CardAt(10, 10), to = CardAt(100, 60);
    WEXPoint still;
    still.Set(0, 0);
    FlyOneCard(1, 1, &from, &to, still, kMoveFromDeck);
    ASSERT_NE(gOffscreen2, nullptr);
    EXPECT_EQ(gOffscreen2->which, 1);
    EXPECT_EQ(gOffscreen2->fImage.bounds.Width(), gWindowWidth);
    EXPECT_EQ(At(gOffscreen2, gWindowWidth - 1, gWindowHeight - 1), TileAt(gWindowWidth - 1, gWindowHeight - 1));
    EXPECT_NE(At(gOffscreen2, to.left + gCardWidth / 2, to.top + gCardHeight / 2),
              TileAt(to.left + gCardWidth / 2, to.top + gCardHeight / 2));  // the card, drawn there
    ASSERT_NE(gMovingPileOffView, nullptr);
    EXPECT_EQ(MakeMovingViews(), 0);  // once made, nothing more to do
}

TEST_F(MovingViews, ATableInstalledMeanwhileKeepsItsOwnAndTheProgramsComeAfterIt) {
    ASSERT_EQ(AllocateEverything(true), 0);
    {
        ZAVOffscreen off1, off2;
        ZAVServices services;
        InstalledTable installed(&off1, &off2, &services);
        EXPECT_EQ(Offscreen2(), &off2);
    }
    EXPECT_EQ(gOffscreen2, nullptr);
    ASSERT_NE(Offscreen2(), nullptr);
    EXPECT_EQ(gOffscreen2->fImage.bounds.Width(), gWindowWidth);
    EXPECT_NE(gMovingPileOffView, nullptr);
}

TEST_F(MovingViews, WithoutRoomForThemTheyAreAskedForAgainAndAWindowSizeChangeMakesThemAll) {
    // Offscreen 2 refused, or only the moving pile view (a card wide, the table high).
    bool (*const refusals[])(short, short) = {
        [](short width, short) { return width != gWindowWidth; },
        [](short width, short height) { return !(width == gCardWidth && height == gWindowHeight); },
    };
    for (auto refuse : refusals) {
        ASSERT_EQ(AllocateEverything(true), 0);
        gOffViewAllocationCheck = refuse;
        EXPECT_NE(MakeMovingViews(), 0);
        EXPECT_EQ(Offscreen2(), nullptr);  // both or neither
        EXPECT_EQ(gMovingPileOffView, nullptr);
        EXPECT_EQ(gErrorCode, 0);
        gDrawView = Offscreen2();
        WEXRect r = CardAt(10, 10);
        DrawCard(1, 1, &r, 1);  // into no view: nothing drawn, nothing broken
        gOffViewAllocationCheck = nullptr;
        EXPECT_NE(Offscreen2(), nullptr);
        EXPECT_NE(gMovingPileOffView, nullptr);
    }
    ASSERT_EQ(AllocateEverything(), 0);
    EXPECT_NE(gOffscreen2, nullptr);
    EXPECT_NE(gMovingPileOffView, nullptr);
}
