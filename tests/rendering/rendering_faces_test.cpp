// The card faces: the three looks, redrawing only on a change, the special
// faces; the cursor choice.
// test-labels: x11
#include <map>
#include <vector>

#include "platform/WEXCursor.h"
#include "tests/rendering/RenderingTable.h"

using namespace rendering_test;

class Faces : public Table {
protected:
    // The view of band 1 (the normal look), 2 or 3 (hilite styles 0 and 1),
    // made first, as a hilited card's drawing makes it.
    WEXOffView *Band(short band) { return gCardsOffView->Look(band == 1 ? 2 : static_cast<short>(band - 2)); }
    // The centre of the cell of (value, suit) in band 1, 2 or 3.
    guint32 Cell(short value, short suit, short band = 1) {
        const WEXRect &r = gCardRects[(suit - 1) * 13 + value];
        return At(Band(band), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void MarkBands() {
        for (short band = 1; band <= 3; band++)
            Fill(Band(band), gCardRects[2], kWhite);
    }
    void TearDown() override {
        *gServices().PlayerAltCardFaces() = 0;
        gCrazyWeaselEasterEggOn = 0;
        Table::TearDown();
    }
};

TEST_F(Faces, ThreeBandsOfFramedCells) {
    EXPECT_EQ(Cell(1, 1), kAceOfSpades);
    EXPECT_EQ(Cell(13, 4), kFace);
    EXPECT_EQ(Cell(7, 2, 2), kHiliteEmpty);
    EXPECT_EQ(Cell(7, 3, 3), kHiliteOther);
    const WEXRect &king = gCardRects[4 * 13];
    EXPECT_EQ(king.left, 12 * gCardWidth);
    EXPECT_EQ(king.top, 3 * gCardHeight);
    EXPECT_EQ(At(gCardsOffView, king.left, king.top + gCardHeight / 2), kBlack);  // the frame
    EXPECT_EQ(gCardsOffView->fLastPicture, 13000);
    EXPECT_EQ(gCardsOffView->fLastCardWidth, gCardWidth);
}

TEST_F(Faces, RedrawingWithoutAChangeDrawsNothing) {
    MarkBands();
    const short cursor = gCursorIndex;
    gCardsOffView->Draw();
    EXPECT_EQ(Cell(2, 1), kWhite);
    EXPECT_EQ(gCursorIndex, cursor);  // no busy-cursor steps either
}

TEST_F(Faces, AFaceOptionOrSizeChangeRedrawsAllThreeBands) {
    MarkBands();
    *gServices().PlayerAltCardFaces() = 1;
    gCardsOffView->Draw();
    EXPECT_EQ(Cell(2, 1), kAltFace);
    EXPECT_EQ(Cell(2, 1, 2), kAltHiliteEmpty);
    EXPECT_EQ(Cell(2, 1, 3), 0x0000C0u);
    EXPECT_EQ(gCardsOffView->fLastPicture, 13100);
    *gServices().PlayerAltCardFaces() = 0;
    UseWindowSize(4);  // a larger card: faces-large.xpm
    MarkBands();
    gCardsOffView->Draw();
    EXPECT_EQ(Cell(2, 1), kLargeFace);
    EXPECT_EQ(Cell(2, 1, 2), kHiliteEmpty);
    EXPECT_EQ(Cell(2, 1, 3), kHiliteOther);
    EXPECT_EQ(gCardsOffView->fLastPicture, 13001);
}

TEST_F(Faces, HiliteLooksAreMadeWhenACardFirstNeedsThemWithoutBusyCursorSteps) {
    gCardsOffView->fLastPicture = -1;
    const short before = gCursorIndex;
    gCardsOffView->Draw();
    EXPECT_FALSE(gCardsOffView->fHiliteBandsMade);
    // 52 steps for band 1 leave the cursor on the frame that 156 would.
    EXPECT_EQ((gCursorIndex - before + 8) % 8, 156 % 8);
    const short framed = gCursorIndex;
    WEXRect r = CardAt(10, 10);
    gHiliteMode = 2;
    DrawCard(7, 3, &r, 1);  // a plain face needs neither look
    EXPECT_FALSE(gCardsOffView->fHiliteBandsMade);
    gHiliteMode = 1;
    DrawCard(7, 3, &r, 1);
    gHiliteMode = 2;
    // Only the look of that style is made.
    EXPECT_TRUE(gCardsOffView->HasHiliteLook(1));
    EXPECT_FALSE(gCardsOffView->HasHiliteLook(0));
    EXPECT_FALSE(gCardsOffView->fHiliteBandsMade);
    EXPECT_EQ(At(gOffscreen1, (r.left + r.right) / 2, (r.top + r.bottom) / 2), kHiliteOther);
    EXPECT_EQ(Cell(7, 2, 2), kHiliteEmpty);
    EXPECT_TRUE(gCardsOffView->fHiliteBandsMade);
    EXPECT_EQ(gCursorIndex, framed);
}

TEST_F(Faces, AHiliteLookWithoutRoomOnTheServerLeavesTheCardInItsNormalLook) {
    gCardsOffView->fLastPicture = -1;
    gCardsOffView->Draw();
    gOffViewAllocationCheck = [](short, short) { return false; };
    WEXRect r = CardAt(10, 10);
    gHiliteMode = 1;
    DrawCard(2, 1, &r, 1);
    gHiliteMode = 2;
    gOffViewAllocationCheck = nullptr;
    EXPECT_EQ(At(gOffscreen1, (r.left + r.right) / 2, (r.top + r.bottom) / 2), kFace);
    EXPECT_FALSE(gCardsOffView->HasHiliteLook(1));
    EXPECT_EQ(gErrorCode, 0);
    // With room again the look is made at the next card that needs it.
    gHiliteMode = 1;
    DrawCard(7, 3, &r, 1);
    gHiliteMode = 2;
    EXPECT_EQ(At(gOffscreen1, (r.left + r.right) / 2, (r.top + r.bottom) / 2), kHiliteOther);
}

TEST_F(Faces, AnImpossibleWindowSizeUsesTheFirstSheet) {
    gCardsOffView->fLastPicture = -1;
    gWindowSize = 9;
    gCardsOffView->Draw();
    gWindowSize = 1;
    EXPECT_EQ(gCardsOffView->fLastPicture, 13000);
    EXPECT_EQ(Cell(2, 1), kFace);
}

TEST_F(Faces, SpecialFacesFillBandOneAndForceARedrawWhenOff) {
    *gServices().PlayerAltCardFaces() = 1;
    gCrazyWeaselEasterEggOn = 1;
    MarkBands();
    gCardsOffView->Draw();
    EXPECT_EQ(gCardsOffView->fLastPicture, 30000);
    for (short suit = 1; suit <= 4; suit++)
        for (short value = 1; value <= 13; value++)
            ASSERT_EQ(Cell(value, suit), kSpecialFace) << value << " " << suit;
    // The hilite bands are drawn too, never left as they were.
    EXPECT_EQ(Cell(2, 1, 2), kAltHiliteEmpty);
    EXPECT_EQ(Cell(2, 1, 3), 0x0000C0u);
    gCrazyWeaselEasterEggOn = 0;
    *gServices().PlayerAltCardFaces() = 0;
    gCardsOffView->Draw();
    EXPECT_EQ(Cell(2, 1), kFace);
    EXPECT_EQ(gCardsOffView->fLastPicture, 13000);
}

class Cursors : public ::testing::Test {
protected:
    void TearDown() override {
        gCheatMode = 0;
        gCountCheat = 0;
        gLeftHanded = 0;
    }
};

TEST_F(Cursors, HandsByModeAndHand) {
    struct Case {
        unsigned char cheat, counted, left;
        short open, closed;
    };
    const Case cases[] = {
        {0, 0, 0, 10, 11}, {0, 0, 1, 14, 15}, {0, 1, 2, 10, 11},  // only 1 is left-handed here
        {1, 1, 0, 12, 13}, {1, 1, 1, 16, 17}, {1, 1, 2, 12, 13},
        {1, 0, 0, 18, 18}, {1, 0, 1, 19, 19}, {1, 0, 2, 19, 19},  // but any nonzero value here
        {2, 0, 1, 14, 15},
    };
    for (const Case &c : cases) {
        gCheatMode = c.cheat;
        gCountCheat = c.counted;
        gLeftHanded = c.left;
        EXPECT_EQ(OpenHandCursorId(), c.open) << int(c.cheat) << int(c.counted) << int(c.left);
        EXPECT_EQ(ClosedHandCursorId(), c.closed) << int(c.cheat) << int(c.counted) << int(c.left);
    }
}

// The busy cursor on the window, read back from GDK, by its picture id.
TEST_F(Cursors, BusyCursorCyclesFromTwo) {
    if (!HaveDisplay())
        GTEST_SKIP() << "needs an X display";
    ASSERT_NE(gWEXWindow, nullptr);
    GdkWindow *window = gWEXWindow->window->window;
    LoadAllCursors();
    std::map<GdkCursor *, short> idOf;
    for (short id = kBusyCursor1; id <= kBusyCursor8; id++) {
        WEXShowCursor(id);
        idOf[gdk_window_get_cursor(window)] = id;
    }
    ASSERT_EQ(idOf.size(), 8u);
    WEXShowArrowCursor();
    gCursorIndex = 0;
    std::vector<short> shown;
    for (int i = 0; i < 15; i++) {
        NextCursor();
        auto it = idOf.find(gdk_window_get_cursor(window));
        shown.push_back(it == idOf.end() ? -1 : it->second);
    }
    EXPECT_EQ(shown, (std::vector<short>{2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8}));
}

int main(int argc, char **argv) { return Main(argc, argv); }
