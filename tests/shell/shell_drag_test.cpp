// Dragging, dropping and throwing on a small test game drawn into recording
// views (pile hilites use regions, which need a display).
// test-labels: x11
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include "engine/CFoundation.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/DragState.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXApp.h"
#include "rendering/WindowSizes.h"
#include "shell/table/ZAVWindow.h"
#include "tests/support/shell/ShellRecordingTable.h"

namespace {

// Set once in main from gtk_init_check; when it is false every test skips in SetUp, so TearDown
// must skip its cleanup too.
bool gHaveDisplay = false;
unsigned gNow = 1000;
unsigned TestClock() { return gNow++; }  // moves on at each reading, so waits end

// Pile 1 holds the dragged cards at (10, 10); pile 2 lies to its right,
// pile 3 below it, pile 4 (a foundation) far right and a little lower.
class DragGame : public CGame {
public:
    // Builds four piles from the places table. Row 0 is padding, so row i belongs to pile i,
    // because piles are numbered from 1.
    DragGame() {
        fNumPiles = 4;
        fFirstFoundation = 4;
        fNumFoundations = 1;
        const short places[5][2] = {{0, 0}, {10, 10}, {100, 10}, {10, 200}, {200, 40}};
        for (short i = 1; i <= 4; i++) {
            // Only pile 4 is a CFoundation, which matches fFirstFoundation being 4 with one
            // foundation.
            fPiles[i] = i == 4 ? new CFoundation : new CPile;
            WEXRect r(places[i][0], places[i][1], static_cast<short>(places[i][0] + gCardWidth),
                      static_cast<short>(places[i][1] + gCardHeight));
            fPiles[i]->IPile(&r, 0, 20, 20);
            fPiles[i]->SetPileBoundaries(0, 20, 1, 20);
        }
        // Pile 1 gets the cards with values 1, 2 and 3 in that order, so value 3 is its top card
        // and index 3 is the top index.
        for (short v = 1; v <= 3; v++)
            fPiles[1]->AddNewCard(v, 1, 1, 0);
    }
    // Ignores the source pile and the card. A target is accepted only if it lies in 1..4 and its
    // accepts flag is set, and the range check comes before accepts is indexed.
    bool ValidMove(short, short, short to, short) override { return to >= 1 && to <= 4 && accepts[to]; }
    // Offers the preferred pile, at the index one past its top card. With preferred 0 there is no
    // move, and toIdx is 0.
    bool FindValidMove(short, short, short *to, short *toIdx) override {
        *to = preferred;
        *toIdx = preferred ? static_cast<short>(Pile(preferred)->GetNumberOfCards() + 1) : 0;
        return preferred != 0;
    }
    // Indexed by pile number, so slot 0 is never consulted by ValidMove.
    bool accepts[5] = {};
    short preferred = 0;
};

WEXPoint Point(short h, short v) {
    WEXPoint p;
    p.Set(h, v);
    return p;
}

class Drag : public ::testing::Test {
protected:
    // Installs the stepping clock so timed waits end, turns auto-play off and allows throws before
    // the game exists. gGame points at the same object the test owns.
    void SetUp() override {
        if (!gHaveDisplay)
            GTEST_SKIP() << "needs an X display";
        SetFrameClock(TestClock);
        gAutoPlayUpOn = 0;
        gThrowsAllowed = 1;
        game = new DragGame;
        gGame = game;
    }
    // Returns early on a skipped run because SetUp built nothing. Otherwise it also resets the
    // tracking mode so a drag left open cannot leak into the next test.
    void TearDown() override {
        if (!gHaveDisplay)
            return;
        SetFrameClock(nullptr);
        gGame = nullptr;
        delete game;
        gMouseTrackingMode = kTrackNothing;
    }
    // Press on pile 1's top card, 20 pixels into it.
    void PressTop() {
        // Card indices are 1-based, so the top card's index equals the card count.
        short top = game->Pile(1)->GetNumberOfCards();
        WEXRect r;
        game->Pile(1)->GetCardRect(top, &r);
        // The press point is written to the global mouse position before TrackCardDrag is called.
        gWEXMouseX = static_cast<short>(r.left + 20);
        gWEXMouseY = static_cast<short>(r.top + 20);
        game->TrackCardDrag(1, top);
        ASSERT_EQ(gMouseTrackingMode, kTrackCardDrag);
    }
    // Updates the global mouse position and also delivers the move to the window, so both views of
    // the pointer agree.
    void MoveTo(short h, short v) {
        gWEXMouseX = h;
        gWEXMouseY = v;
        gTheWindow->MouseMoved(Point(h, v), 0, 0);
    }
    ShellRecordingTable table;
    DragGame *game = nullptr;
};

TEST_F(Drag, ThrowTargetFollowsTheDirectionFoundationsAndThePreferredPileWin) {
    WEXRect from(10, 50, 58, 118);
    struct Case {
        const char *what;
        bool a2, a3, a4;
        short preferred;
        short h, v;
        short to;
    };
    // Each case gives which piles accept the card, the preferred pile, the throw speed (h, v) and
    // the expected target; 0 means no target.
    const Case cases[] = {
        {"too slow to throw", true, true, true, 0, 3, 4, 0},
        {"right, towards pile 2", true, true, false, 0, 20, 0, 2},
        {"left: only pile 3 lies within reach", true, true, false, 0, -20, 0, 3},
        {"up: pile 3 lies behind", false, true, false, 0, 0, -20, 0},
        {"a foundation takes it thrown away from it", false, false, true, 0, -20, -3, 4},
        {"the preferred pile too", false, true, false, 3, 0, -20, 3},
        {"nothing takes it", false, false, false, 0, 20, 0, 0},
    };
    for (const Case &c : cases) {
        game->accepts[2] = c.a2;
        game->accepts[3] = c.a3;
        game->accepts[4] = c.a4;
        game->preferred = c.preferred;
        short to = 0, toIdx = 0;
        // Starts nonzero so a case with no target shows that DoWackyMove clears it.
        unsigned char chosen = 7;
        game->DoWackyMove(1, 3, from, &to, &toIdx, &chosen, Point(c.h, c.v));
        EXPECT_EQ(chosen != 0, c.to != 0) << c.what;
        if (c.to) {
            EXPECT_EQ(to, c.to) << c.what;
            EXPECT_EQ(toIdx, game->Pile(c.to)->GetNumberOfCards() + 1) << c.what;
        }
    }
}

TEST_F(Drag, TheCardStaysOnTheTableAndAFarJumpRepaintsItsPlaceFirst) {
    PressTop();
    EXPECT_EQ(game->Pile(1)->GetNumberOfCards(), 3);  // still held by its pile
    // A point far above and left pins the dragged rect at the window's top-left corner.
    MoveTo(-500, -500);
    EXPECT_EQ(gNewRect.left, 0);
    EXPECT_EQ(gNewRect.top, 0);
    ClearDrawLog();
    MoveTo(5000, 5000);  // no overlap with the last place
    EXPECT_EQ(gNewRect.right, gWindowWidth);
    EXPECT_EQ(gNewRect.bottom, gWindowHeight);
    // Offscreen 2 gets a clean copy of the new place before the card is drawn there.
    const auto &log = DrawLog();
    // Both indices start at log.size(), meaning not found. clean keeps the first matching off2
    // entry at gNewRect's corner, and card keeps the last mode-4 entry on off2.
    size_t clean = log.size(), card = log.size();
    for (size_t i = 0; i < log.size(); i++) {
        const DrawCommand &c = log[i];
        if (c.target != "off2")
            continue;
        if (c.mode == 1 && c.dest.left == gNewRect.left && c.dest.top == gNewRect.top && clean == log.size())
            clean = i;
        if (c.mode == 4)
            card = i;
    }
    EXPECT_LT(clean, card);
    // Releasing the button ends tracking whatever the drop did.
    gTheWindow->MouseUp(Point(0, 0), 0, 0);
    EXPECT_EQ(gMouseTrackingMode, kTrackNothing);
}

TEST_F(Drag, DropOnALitPileMovesTheCardAndANearbyReleaseFliesBack) {
    game->accepts[2] = true;
    PressTop();
    // Twelve moves to one point leave the card still there, so the release carries no speed; the
    // velocity check confirms this.
    for (int i = 0; i < 12; i++)
        MoveTo(120, 30);  // the card over pile 2, then still
    EXPECT_EQ(gChosen, 1);
    EXPECT_EQ(gLastPile, 2);
    gTheWindow->MouseUp(Point(120, 30), 0, 0);
    EXPECT_EQ(gKindOfMove, 1);
    EXPECT_EQ(gCardDragVelocity.h, 0);
    EXPECT_EQ(game->Pile(2)->GetNumberOfCards(), 1);
    EXPECT_EQ(game->Pile(1)->GetNumberOfCards(), 2);

    // Pile 1 now holds two cards after the first drop. With pile 2 refusing, a release away from
    // every pile must leave that count unchanged.
    game->accepts[2] = false;
    PressTop();
    for (int i = 0; i < 12; i++)
        MoveTo(30, 140);  // far from any target, no speed
    gTheWindow->MouseUp(Point(30, 140), 0, 0);
    EXPECT_EQ(gKindOfMove, 0);
    EXPECT_EQ(game->Pile(1)->GetNumberOfCards(), 2);
}

TEST_F(Drag, AQuickPressInPlaceIsADoubleClickAndASlowOneIsNothing) {
    game->accepts[4] = true;
    game->preferred = 4;
    // Moves the clock well past earlier readings so the press's timing starts fresh.
    gNow += 1000;
    PressTop();
    // 600 ticks between press and release counts as slow. The 100 ticks below counts as a double
    // click, which sends the card to the pile FindValidMove offers, here pile 4.
    gNow += 600;  // a slow press and release in place
    gTheWindow->MouseUp(Point(30, 100), 0, 0);
    EXPECT_EQ(game->Pile(4)->GetNumberOfCards(), 0);
    EXPECT_EQ(gCardDragVelocity.h, 0);  // one ring entry: no speed

    PressTop();
    gNow += 100;
    gTheWindow->MouseUp(Point(30, 100), 0, 0);
    EXPECT_EQ(gKindOfMove, 4);
    EXPECT_EQ(game->Pile(4)->GetNumberOfCards(), 1);
}

TEST_F(Drag, ARunKeepsItsOrderAndIsDroppedWhole) {
    game->accepts[2] = true;
    gWEXMouseX = 30;
    gWEXMouseY = 60;
    // Grabbing index 1 takes the whole run from the bottom card up to the top, three cards in all.
    game->TrackMultiCardDrag(1, 1);
    ASSERT_EQ(gMouseTrackingMode, kTrackMultiCardDrag);
    EXPECT_EQ(gNumCardsToMove, 3);
    EXPECT_EQ(gCardValues[1], 1);  // the bottom card of the run first
    EXPECT_EQ(gCardValues[3], 3);
    EXPECT_EQ(game->Pile(1)->GetNumberOfCards(), 3);
    for (int i = 0; i < 12; i++)
        MoveTo(125, 60);
    // The dragged rect is one card tall plus one 20-pixel step for each of the two cards above the
    // first.
    EXPECT_EQ(gNewRect.Height(), gCardHeight + 2 * 20);
    gTheWindow->MouseUp(Point(125, 60), 0, 0);
    EXPECT_EQ(game->Pile(2)->GetNumberOfCards(), 3);
    EXPECT_EQ(game->Pile(1)->GetNumberOfCards(), 0);
}

}  // namespace

int main(int argc, char **argv) {
    // gtk_init_check runs before InitGoogleTest and may remove GTK's own options from argv first.
    gHaveDisplay = gtk_init_check(&argc, &argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
