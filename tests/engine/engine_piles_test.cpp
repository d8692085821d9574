/*
 * Tests the layout, fitting, hit testing, card bookkeeping and drawing of CPile and its
 * subclasses: CStack, the deck kinds, CFoundation and the no-empty-play piles. A pile is placed
 * with SetPileRects, passing the first card's rect, the horizontal and vertical offsets, the
 * capacity and a flag, and may be bounded with SetPileBoundaries. CheckForAdjustment then shrinks
 * its offsets to fit the card count into that room. Piles read card sizes and several flags from
 * globals, so the fixture sets 48 by 68 cards before each test and resets the globals afterwards.
 * Drawing is checked through the RecordingTable log with DrawLog and CommandsOfMode.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CNoEmptyPlayPile.h"
#include "engine/CPile.h"
#include "engine/CStack.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXApp.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "tests/support/platform/SleepClock.h"
#include "tests/support/rendering/RecordingView.h"

namespace {

// One window size: the card's width and height and the fan spacing a test passes to SetPileRects.
struct Size {
    short cardWidth, cardHeight, spacing;
};
const Size kSmallest{38, 53, 14};
const Size kLargest{108, 150, 33};

class PileTest : public ::testing::Test {
protected:
    // Only the width and height become global; the spacing of 16 here is not used by UseSize.
    void SetUp() override { UseSize({48, 68, 16}); }
    // Puts the globals back so the next test starts from the same state; SetFrameClock(nullptr)
    // drops any fake clock a test installed.
    void TearDown() override {
        gCardWidth = 48;
        gCardHeight = 68;
        gResponseToResize = 0;
        gGameStarted = 0;
        gCheatMode = 0;
        gFlyingCardsOn = 0;
        SetFrameClock(nullptr);
    }
    void UseSize(const Size &s) {
        gCardWidth = s.cardWidth;
        gCardHeight = s.cardHeight;
    }
    // The rect of one card of the current global size with its top-left corner at the given point.
    WEXRect CardAt(short left, short top) {
        return WEXRect(left, top, static_cast<short>(left + gCardWidth), static_cast<short>(top + gCardHeight));
    }
    // Fills the pile with count face-up cards: values 1.. of suit 1.
    static void Fill(CPile &pile, short count) {
        for (short i = 1; i <= count; i++)
            pile.AddNewCard(static_cast<short>((i - 1) % 13 + 1), 1, 1, 0);
    }
    // Removes count top cards with both of RemoveTopCard's flags at 0, the flags that the redraw
    // test below sets.
    static void TakeOff(CPile &pile, short count) {
        for (short i = 0; i < count; i++) {
            short v, s;
            pile.RemoveTopCard(&v, &s, 0, 0);
        }
    }
    // Built for every test; the tests read what piles draw through DrawLog and CommandsOfMode.
    RecordingTable table;
};

TEST_F(PileTest, PlacesFanFromTheFirstRect) {
    CPile pile;
    WEXRect first = CardAt(10, 20);
    pile.SetPileRects(&first, 3, 16, 20, 1);
    EXPECT_EQ(pile.fCapacity, 20);
    EXPECT_EQ(pile.GetNumberOfCards(), 0);
    WEXRect r;
    pile.GetCardRect(5, &r);
    // Place 5 lies four steps along the fan: left 10 + 4 x 3 = 22 and top 20 + 4 x 16 = 84.
    EXPECT_EQ(r.left, 10 + 4 * 3);
    EXPECT_EQ(r.top, 20 + 4 * 16);
    EXPECT_EQ(r.Height(), 68);
    pile.GetCardRect(0, &r);  // the empty spot is place 1
    EXPECT_EQ(r.top, 20);
    // The slot after the last place carries the fan on.
    pile.GetCardRect(21, &r);
    // With capacity 20, place 21 is the first slot beyond the last: left 10 + 60 = 70 and top 20 +
    // 320 = 340.
    EXPECT_EQ(r.left, 10 + 20 * 3);
    EXPECT_EQ(r.top, 20 + 20 * 16);
    // A negative index leaves the rect as it was.
    WEXRect untouched(1, 2, 3, 4);
    pile.GetCardRect(-1, &untouched);
    EXPECT_EQ(untouched.right, 3);
    // A fresh empty pile draws its empty spot: erase, then the indentation.
    ASSERT_EQ(DrawLog().size(), 2u);
    EXPECT_EQ(DrawLog()[0].mode, kErase);
    EXPECT_EQ(DrawLog()[1].mode, kDrawPileIndentation);
    EXPECT_EQ(DrawLog()[1].dest.top, 20);
}

// Fanning at the smallest and largest window sizes: the pile keeps to its
// room, and widens again up to the requested offset as cards leave.
TEST_F(PileTest, VerticalFanSqueezesToItsRoomAndWidensAgain) {
    struct Case {
        Size size;
        // squeezedDV is the vertical offset expected once the cards are fitted.
        short rows, cards, squeezedDV;
    };
    // The room is card height + (rows - 1) x spacing. For kSmallest with 10 rows that is 53 + 9 x
    // 14 = 179, so 13 cards take dv 10 because 53 + 12 x 10 = 173 and 11 would need 185. For
    // kLargest with 4 rows it is 150 + 3 x 33 = 249, so 30 cards get 99 / 29, which rounds down to
    // 3.
    const Case cases[] = {
        {kSmallest, 10, 10, 14}, {kSmallest, 10, 13, 10}, {kSmallest, 10, 20, 6},
        {kLargest, 10, 13, 24},  {kLargest, 10, 19, 16},  {kLargest, 4, 30, 3},
    };
    for (const Case &c : cases)
        for (short left : {2, 1, 0}) {
            UseSize(c.size);
            CPile pile;
            WEXRect first = CardAt(5, 5);
            pile.SetPileRects(&first, 0, c.size.spacing, 40, 1);
            pile.SetPileBoundaries(0, c.size.spacing, 0, c.rows);
            Fill(pile, c.cards);
            pile.CheckForAdjustment();
            EXPECT_EQ(pile.fDV, c.squeezedDV) << c.cards << " cards of height " << c.size.cardHeight;
            WEXRect top;
            pile.GetCardRect(c.cards, &top);
            // Card n's top is the first top plus (n - 1) squeezed offsets, and its bottom must
            // stay inside fMaxHeight.
            EXPECT_EQ(top.top, 5 + (c.cards - 1) * c.squeezedDV);
            EXPECT_LE(top.bottom - 5, pile.fMaxHeight);

            // Down to two cards, one or none, the spacing comes back whole,
            // and the next card lands at it.
            TakeOff(pile, static_cast<short>(c.cards - left));
            pile.CheckForAdjustment();
            EXPECT_EQ(pile.fDV, c.size.spacing) << "after taking cards off down to " << left;
            Fill(pile, 1);
            pile.GetCardRect(static_cast<short>(left + 1), &top);
            // The next card lands at a whole spacing: with kLargest and two cards left, at 5 + 2 x
            // 33 = 71.
            EXPECT_EQ(top.top, 5 + left * c.size.spacing) << "the card put on " << left;
        }
}

TEST_F(PileTest, HorizontalFanTakesTheWidestOffsetThatFits) {
    struct Case {
        short cardWidth, requestedDH, columns, cards, dh;
    };
    // clang-format off
    const Case cases[] = {
        {72, 15, 3, 3, 15},  // 72 + 2 x 15 = 102 fits
        {72, 15, 3, 5, 7},   // 72 + 4 x 8 = 104 does not
        {38, 14, 4, 8, 6},
        {38, 14, 4, 1, 14},
        {108, 33, 2, 40, 0}, // not even 1 pixel per card fits
    };
    // clang-format on
    for (const Case &c : cases) {
        gCardWidth = c.cardWidth;
        CPile pile;
        WEXRect first = CardAt(0, 0);
        // The room across is width + (columns - 1) x requested dh. For the third case that is 38 +
        // 3 x 14 = 80, and eight cards take dh 6 since 38 + 7 x 6 = 80 exactly. A single card
        // keeps the full 14.
        pile.SetPileRects(&first, c.requestedDH, 0, 52, 1);
        pile.SetPileBoundaries(c.requestedDH, 0, c.columns, 0);
        Fill(pile, c.cards);
        pile.CheckForAdjustment();
        EXPECT_EQ(pile.fDH, c.dh) << c.cards << " cards";
    }
}

TEST_F(PileTest, CheckForAdjustmentOnlyRedrawsWhenOffsetsChange) {
    CPile pile;
    WEXRect first = CardAt(0, 0);
    pile.SetPileRects(&first, 0, 16, 20, 1);
    pile.SetPileBoundaries(0, 16, 0, 10);
    Fill(pile, 5);
    ClearDrawLog();
    // Five cards need 68 + 4 x 16 = 132 of the 68 + 9 x 16 = 212 room: nothing changes, so the
    // call returns false and draws nothing.
    EXPECT_FALSE(pile.CheckForAdjustment());
    EXPECT_TRUE(DrawLog().empty());

    // A pile without boundaries keeps dh 0 and its dv.
    CPile loose;
    loose.SetPileRects(&first, 12, 16, 20, 1);
    Fill(loose, 5);
    // Without SetPileBoundaries, both offsets read 0 after the check, whatever SetPileRects
    // requested.
    loose.CheckForAdjustment();
    EXPECT_EQ(loose.fDH, 0);
    EXPECT_EQ(loose.fDV, 0);

    // A change re-places the pile in Offscreen 1 and copies it to the window.
    Fill(pile, 10);
    ClearDrawLog();
    EXPECT_TRUE(pile.CheckForAdjustment());
    EXPECT_FALSE(CommandsOfMode(kErase, "off1").empty());
    auto copies = CommandsOfMode(kCopyFromOffscreen1, "window");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].dest.top, 0);
    EXPECT_EQ(copies[0].dest.bottom, 14 * 16 + 68);  // the old, longer fan is covered
}

// A rows-0 boundary or a room smaller than a card must not hang the fit.
TEST_F(PileTest, ImpossibleRoomFloorsTheOffsetAtZero) {
    CPile pile;
    WEXRect first = CardAt(0, 0);
    pile.SetPileRects(&first, 0, 16, 20, 1);
    pile.SetPileBoundaries(0, 16, 0, 0);  // maximum height 68 - 16
    Fill(pile, 1);
    // A single card has nothing to fan, so no offset changes even in a room smaller than a card.
    EXPECT_FALSE(pile.CheckForAdjustment());
    Fill(pile, 4);
    pile.CheckForAdjustment();
    // Five cards in 52 pixels cannot fit at any offset, and the fit stops at 0.
    EXPECT_EQ(pile.fDV, 0);
}

TEST_F(PileTest, ResizeLowersRequestedOffsetsAndOrdinaryRelayoutDoesNot) {
    CPile pile;
    WEXRect first = CardAt(0, 0);
    pile.SetPileRects(&first, 0, 33, 30, 1);
    // A second layout with the flag at 0 keeps the requested 33.
    pile.SetPileRects(&first, 0, 20, 30, 0);
    EXPECT_EQ(pile.fReqDV, 33);
    gResponseToResize = 1;
    // During a resize, the same call lowers the request to the 20 given.
    pile.SetPileRects(&first, 0, 20, 30, 0);
    EXPECT_EQ(pile.fReqDV, 20);
}

// Squeezing during the redraw after a resize must leave the requested
// offset alone, or the pile never widens again in that deal.
TEST_F(PileTest, PileSqueezedDuringResizeWidensAgain) {
    UseSize(kLargest);
    CPile pile;
    WEXRect first = CardAt(0, 0);
    pile.SetPileRects(&first, 0, 33, 40, 1);
    pile.SetPileBoundaries(0, 33, 0, 10);
    Fill(pile, 19);
    gResponseToResize = 1;
    pile.SetPileRects(&first, 0, 33, 40, 0);
    pile.CheckForAdjustment();
    // Nineteen large cards in 150 + 9 x 33 = 447 pixels get 297 / 18, which rounds down to 16,
    // while fReqDV stays at 33.
    EXPECT_EQ(pile.fDV, 16);
    gResponseToResize = 0;
    EXPECT_EQ(pile.fReqDV, 33);
    TakeOff(pile, 9);
    pile.CheckForAdjustment();
    // Ten cards need 150 + 9 x 33 = 447, which fits exactly, so the full 33 comes back.
    EXPECT_EQ(pile.fDV, 33);
}

TEST_F(PileTest, PointAndRectHitTests) {
    CPile pile;
    WEXRect first = CardAt(100, 50);
    pile.SetPileRects(&first, 0, 16, 20, 1);
    WEXPoint p;
    p.Set(120, 50);
    EXPECT_EQ(pile.PtInPile(p), 0);  // the empty spot
    p.Set(120, 50 + 68);
    // The card spans 50 to 118, and its bottom edge, like its right edge at 148, is outside.
    EXPECT_EQ(pile.PtInPile(p), -1);  // bottom edge is outside

    Fill(pile, 3);  // cards at tops 50, 66, 82
    // clang-format off
    const struct { short h, v, card; } points[] = {
        {100, 50, 1}, {147, 65, 1}, {148, 65, -1}, {120, 66, 2},
        {120, 81, 2}, {120, 82, 3}, {120, 149, 3}, {120, 150, -1}, {99, 100, -1},
    };
    // clang-format on
    for (const auto &pt : points) {
        p.Set(pt.h, pt.v);
        EXPECT_EQ(pile.PtInPile(p), pt.card) << pt.h << "," << pt.v;
    }

    WEXRect far(400, 300, 420, 320);
    // RectInPile answers the card in h and the overlapping area in v. The overlap rect shares
    // 140..148 by 140..150 with the top card, 8 x 10 = 80.
    WEXPoint hit = pile.RectInPile(&far);
    EXPECT_EQ(hit.h, 3);  // a rect that touches nothing still names the top card
    EXPECT_EQ(hit.v, 0);
    WEXRect overlap(140, 140, 160, 160);  // 8 x 10 of the top card
    hit = pile.RectInPile(&overlap);
    EXPECT_EQ(hit.h, 3);
    EXPECT_EQ(hit.v, 80);

    CPile empty;
    empty.SetPileRects(&first, 0, 16, 20, 1);
    hit = empty.RectInPile(&far);
    EXPECT_EQ(hit.h, -1);
    EXPECT_EQ(hit.v, -1);
    hit = empty.RectInPile(&overlap);  // misses place 1 (50..118)
    EXPECT_EQ(hit.h, -1);
    WEXRect onSpot(90, 40, 110, 60);
    // onSpot shares 100..110 by 50..60 with the empty spot, 10 x 10 = 100, and h 0 names the spot.
    hit = empty.RectInPile(&onSpot);
    EXPECT_EQ(hit.h, 0);
    EXPECT_EQ(hit.v, 100);
}

TEST_F(PileTest, AddingToAFullPileAndTakingFromAnEmptyOneAreRefused) {
    CPile pile;
    WEXRect first = CardAt(0, 0);
    pile.SetPileRects(&first, 0, 16, 2, 1);
    // Capacity 2 admits only two of the three cards.
    Fill(pile, 3);
    EXPECT_EQ(pile.GetNumberOfCards(), 2);
    TakeOff(pile, 2);
    short v = 9, s = 9;
    // Removing from the empty pile must still write 0 into the value and the suit that held 9.
    pile.RemoveTopCard(&v, &s, 1, 1);
    EXPECT_EQ(pile.GetNumberOfCards(), 0);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(s, 0);
}

TEST_F(PileTest, RemoveTopCardClearsThePlaceAndRedrawsOnRequest) {
    CPile pile;
    WEXRect first = CardAt(0, 0);
    pile.SetPileRects(&first, 0, 16, 5, 1);
    pile.AddNewCard(4, 2, 1, 0);
    pile.AddNewCard(9, 3, 0, 0);
    ClearDrawLog();
    short v, s;
    // The 9 of suit 3 was added face down and comes off; the 4 under it is then drawn from the
    // cards view.
    pile.RemoveTopCard(&v, &s, 1, 1);
    EXPECT_EQ(v, 9);
    EXPECT_EQ(s, 3);
    // The emptied place draws as background, then the new top card.
    ASSERT_EQ(DrawLog().size(), 2u);
    EXPECT_EQ(DrawLog()[0].mode, kCopyFromBackgroundView);
    EXPECT_EQ(DrawLog()[0].dest.top, 16);
    EXPECT_EQ(DrawLog()[1].mode, kCopyFromCardsView);
    EXPECT_EQ(DrawLog()[1].dest.top, 0);
    short gv, gs;
    pile.GetCardInfo(2, &gv, &gs);
    EXPECT_EQ(gv, 0);
    // The emptied slot still reads face up in fCards, though GetCardInfo gives value 0 for it.
    EXPECT_EQ(pile.fCards[2]->fFaceUp, 1);
}

TEST_F(PileTest, SortMovesCardsOfAValueToTheBottomKeepingOrder) {
    CPile pile;
    WEXRect first = CardAt(0, 0);
    pile.SetPileRects(&first, 0, 0, 10, 1);
    const short values[] = {5, 1, 7, 1, 9, 1};
    for (short i = 0; i < 6; i++)
        pile.AddNewCard(values[i], static_cast<short>(i % 4 + 1), i % 2, 0);
    // Sort(1) moves all three value-1 cards below the others, each group keeping its order along
    // with the suits and faces: suits 2, 4, 2, then 5, 7 and 9.
    pile.Sort(1);
    const short expected[][3] = {{1, 2, 1}, {1, 4, 1}, {1, 2, 1}, {5, 1, 0}, {7, 3, 0}, {9, 1, 0}};
    for (short i = 1; i <= 6; i++) {
        EXPECT_EQ(pile.fCards[i]->fValue, expected[i - 1][0]) << i;
        EXPECT_EQ(pile.fCards[i]->fSuit, expected[i - 1][1]) << i;
        EXPECT_EQ(pile.fCards[i]->fFaceUp, expected[i - 1][2]) << i;
    }
    // WhereIs gives the place of a value and suit, or 0 when the card is not in the pile.
    EXPECT_EQ(pile.WhereIs(7, 3), 5);
    EXPECT_EQ(pile.WhereIs(13, 1), 0);
    pile.Sort(12);  // no queen: nothing moves
    EXPECT_EQ(pile.fCards[4]->fValue, 5);
}

TEST_F(PileTest, ShuffleOfOneCardDrawsNothingAndKeepsIt) {
    CPile pile;
    WEXRect first = CardAt(0, 0);
    pile.SetPileRects(&first, 0, 0, 10, 1);
    pile.AddNewCard(8, 4, 0, 0);
    ClearDrawLog();
    pile.Shuffle();
    EXPECT_EQ(pile.fCards[1]->fValue, 8);
    // A one-card shuffle must keep the card and draw nothing.
    EXPECT_TRUE(DrawLog().empty());
}

unsigned gFakeNow = 0;
// Each read returns the next count, so gFakeNow ends as the number of times the clock was read.
unsigned FakeClock() { return gFakeNow++; }

// The turn-over shrinks the card to its middle line, shows the other face
// and grows back; at window size 1 the card must never turn inside out.
// Each frame is shown, then the thread sleeps out its 8 ms.
TEST_F(PileTest, FlipTopCardAnimatesThirteenFramesAndEndsTurned) {
    // Records the sleeps the turn-over asks for in SleepClock::sleeps instead of waiting.
    SleepClock clock;
    gFlyingCardsOn = 1;
    for (const Size &size : {Size{48, 68, 16}, kSmallest}) {
        UseSize(size);
        CPile pile;
        WEXRect first = CardAt(0, 100);
        pile.SetPileRects(&first, 0, 16, 5, 1);
        pile.AddNewCard(12, 4, 0, 0);
        ClearDrawLog();
        SleepClock::sleeps.clear();
        // The top card starts face down, so frames 1 to 6 show its back and frames 7 to 13 its
        // face.
        pile.FlipTopCard();

        std::vector<DrawCommand> faces;
        for (const DrawCommand &c : DrawLog())
            if (c.target == "off1" && (c.mode == kCopyFromCardsView || c.mode == kCopyFromCardBackView))
                faces.push_back(c);
        ASSERT_EQ(faces.size(), 13u);
        const short middle = static_cast<short>(100 + size.cardHeight / 2);
        for (size_t f = 0; f < faces.size(); f++) {
            EXPECT_EQ(faces[f].mode, f < 6 ? kCopyFromCardBackView : kCopyFromCardsView) << "frame " << f + 1;
            EXPECT_GE(faces[f].dest.Height(), 1) << "frame " << f + 1;
            EXPECT_LE(faces[f].dest.top, middle);
            EXPECT_GE(faces[f].dest.bottom, middle);
        }
        // The first frame is 4 pixels shorter than the card, 64 for a 68-pixel card. Every frame
        // straddles the middle line, 100 + 34 = 134, and the thirteenth is full height.
        EXPECT_EQ(faces[0].dest.Height(), size.cardHeight - 4);
        EXPECT_EQ(faces[12].dest.Height(), size.cardHeight);
        EXPECT_EQ(CommandsOfMode(kCopyFromOffscreen1, "window").size(), 13u);
        EXPECT_EQ(pile.GetNumberOfCards(), 1);
        EXPECT_EQ(pile.fCards[1]->fFaceUp, 1);
        EXPECT_EQ(pile.fCards[1]->fValue, 12);
        EXPECT_EQ(SleepClock::sleeps, std::vector<unsigned>(13, 9));
    }
}

TEST_F(PileTest, FlipTopCardWithoutFlyingCardsDrawsOneFrameAndStillWaits) {
    SetFrameClock(FakeClock);
    CPile pile;
    WEXRect first = CardAt(0, 0);
    pile.SetPileRects(&first, 0, 16, 5, 1);
    // An empty pile has no card to turn, so this call must draw and change nothing.
    pile.FlipTopCard();  // empty: nothing at all
    pile.AddNewCard(3, 1, 1, 0);
    ClearDrawLog();
    gFakeNow = 0;
    // The face-up card turns face down with one frame drawn. The clock, read more than nine times,
    // shows that the waiting still happens.
    pile.FlipTopCard();
    EXPECT_EQ(CommandsOfMode(kCopyFromOffscreen1, "window").size(), 1u);
    EXPECT_EQ(CommandsOfMode(kCopyFromCardBackView, "off1").size(), 1u);
    EXPECT_EQ(pile.fCards[1]->fFaceUp, 0);
    EXPECT_GT(gFakeNow, 9u);
}

TEST_F(PileTest, StackPlacesStepEveryFifthCardAndOnlyTheTopIsHit) {
    CStack stack;
    WEXRect first = CardAt(200, 100);
    stack.SetPileRects(&first, 0, 0, 12, 1);
    const struct { short place, dh; } steps[] = {{1, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {12, 2}};
    for (const auto &s : steps) {
        WEXRect r;
        stack.GetCardRect(s.place, &r);
        // The offset is place / 5: places 1 to 4 sit at 0, 5 to 9 one pixel right and up, and 10
        // to 12 two pixels.
        EXPECT_EQ(r.left, 200 + s.dh) << s.place;
        EXPECT_EQ(r.top, 100 - s.dh) << s.place;
    }
    WEXRect area;
    stack.GetPileRect(&area);  // every place, not only the filled ones
    EXPECT_EQ(area.left, 200);
    EXPECT_EQ(area.top, 98);
    EXPECT_EQ(area.right, 200 + 2 + 48);
    // The area spans every place: left 200, top 100 - 2 = 98, right 200 + 2 + 48 and bottom 100 +
    // 68.
    EXPECT_EQ(area.bottom, 168);

    Fill(stack, 6);  // top card at +1/-1
    WEXPoint p;
    p.Set(200, 167);  // inside card 1, outside the top card
    EXPECT_EQ(stack.PtInPile(p), -1);
    p.Set(201, 99);
    // Six cards put the top card at 201 by 99. Point 200 by 167 lies in card 1 but outside that
    // card, and only the top card answers.
    EXPECT_EQ(stack.PtInPile(p), 6);

    ClearDrawLog();
    EXPECT_FALSE(stack.CheckForAdjustment());
    stack.HiliteCard(3, 10);  // not the top card: nothing
    stack.UnhiliteCard(3);
    EXPECT_TRUE(DrawLog().empty());
}

TEST_F(PileTest, StacksDrawThroughTheStackCommands) {
    CStack stack;
    CNoEmptyPlayStack bare;
    WEXRect first = CardAt(0, 0);
    stack.SetPileRects(&first, 0, 0, 52, 1);
    bare.SetPileRects(&first, 0, 0, 52, 1);
    ClearDrawLog();
    stack.AddNewCard(1, 1, 1, 1);
    bare.AddNewCard(1, 1, 1, 1);
    short v, s;
    stack.RemoveTopCard(&v, &s, 0, 1);  // drawEmptied is not used by a stack
    // Across the two additions and the removal, exactly two commands are logged: a highlighted
    // stack of count 1 for stack and a plain stack for bare, each naming its own Picture.
    ASSERT_EQ(DrawLog().size(), 2u);
    EXPECT_EQ(DrawLog()[0].mode, kDrawStackHilited);
    EXPECT_EQ(DrawLog()[0].stack, &stack.Picture());
    EXPECT_EQ(DrawLog()[0].stackCount, 1);
    EXPECT_EQ(DrawLog()[1].mode, kDrawStack);
    EXPECT_EQ(DrawLog()[1].stack, &bare.Picture());
}

TEST_F(PileTest, EmptyDecksShowBackgroundOrTheRedealPicture) {
    WEXRect first = CardAt(10, 10);
    CDeck deck;
    deck.SetPileRects(&first, 0, 0, 52, 1);
    auto erase = CommandsOfMode(kErase, "off1");
    ASSERT_EQ(erase.size(), 1u);
    // Place 52 sits 52 / 5 = 10 pixels right and up. The erase covers every place with 2 pixels to
    // spare: left 8, top -2, right 70 and bottom 80.
    EXPECT_EQ(erase[0].src.left, 8);
    EXPECT_EQ(erase[0].src.top, 8 - 10);  // place 52 lies 10 pixels up
    EXPECT_EQ(erase[0].src.right, 10 + 10 + 48 + 2);
    EXPECT_EQ(erase[0].src.bottom, 10 + 68 + 2);

    // Kind 0 builds a CDeckWithRedeal and kind 1 a CDeckWithLimitedRedeal with redeals redeals
    // left. pict is the picture expected, 0 for none.
    const struct {
        int kind;
        short redeals;
        unsigned char started;
        short pict;
    } cases[] = {
        {0, 0, 0, 0}, {0, 0, 1, 800}, {1, 0, 1, 0}, {1, 2, 1, 800}, {1, 2, 0, 0},
    };
    for (const auto &c : cases) {
        gGameStarted = c.started;
        std::unique_ptr<CPile> pile;
        if (c.kind == 0) {
            pile.reset(new CDeckWithRedeal);
        } else {
            auto *limited = new CDeckWithLimitedRedeal;
            limited->fRedealsLeft = c.redeals;
            pile.reset(limited);
        }
        ClearDrawLog();
        pile->SetPileRects(&first, 0, 0, 52, 1);
        EXPECT_EQ(CommandsOfMode(kDrawStackHilited).size(), 1u);
        auto pictures = CommandsOfMode(kDrawImage8, "off1");
        if (c.pict == 0) {
            EXPECT_TRUE(pictures.empty()) << c.kind << " " << c.redeals;
        } else {
            // The button first; a count mark of the redeals left may follow it.
            ASSERT_GE(pictures.size(), 1u) << c.kind << " " << c.redeals;
            EXPECT_EQ(pictures[0].pictID, c.pict);
            EXPECT_EQ(pictures[0].dest.left, 10);
        }
    }
}

TEST_F(PileTest, PressedRedealPictureShowsOnlyWithRedealsLeft) {
    WEXRect first = CardAt(10, 10);
    CDeckWithRedeal unlimited;
    unlimited.SetPileRects(&first, 0, 0, 52, 1);
    ClearDrawLog();
    unlimited.Hilite();
    unlimited.Unhilite();
    auto pictures = CommandsOfMode(kDrawImage8);
    ASSERT_EQ(pictures.size(), 2u);
    // Hilite draws the pressed picture 801, and Unhilite draws 800 again.
    EXPECT_EQ(pictures[0].pictID, 801);
    EXPECT_EQ(pictures[1].pictID, 800);

    CDeckWithLimitedRedeal limited;
    limited.fRedealsLeft = 1;
    limited.SetPileRects(&first, 0, 0, 52, 1);
    ClearDrawLog();
    limited.Hilite();
    // With one redeal left, the limited deck shows the pressed picture too.
    ASSERT_EQ(CommandsOfMode(kDrawImage8).size(), 1u);
    EXPECT_EQ(CommandsOfMode(kDrawImage8)[0].pictID, 801);
}

TEST_F(PileTest, FoundationShowsItsStartCardGreyedWhileEmpty) {
    WEXRect first = CardAt(300, 10);
    CFoundation blank;
    // Start value 0 draws no greyed card, yet place 0 still reports suit 3.
    blank.SetStartCard(0, 3);
    blank.SetPileRects(&first, 0, 0, 13, 1);
    EXPECT_TRUE(CommandsOfMode(kDrawGreyedCard).empty());
    short v = 9, s = 9;
    blank.GetCardInfo(0, &v, &s);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(s, 3);  // an empty foundation still tells its suit

    CFoundation aceOfHearts;
    aceOfHearts.SetStartCard(1, 4);
    ClearDrawLog();
    aceOfHearts.SetPileRects(&first, 0, 0, 13, 1);
    auto greyed = CommandsOfMode(kDrawGreyedCard);
    ASSERT_EQ(greyed.size(), 1u);
    EXPECT_EQ(greyed[0].dest.left, 300);
    // The source row is (suit - 1) x card height: 3 x 68 = 204 for suit 4.
    EXPECT_EQ(greyed[0].src.top, 3 * 68);  // hearts row of the face sheet
    aceOfHearts.AddNewCard(1, 4, 1, 0);
    ClearDrawLog();
    aceOfHearts.Draw();
    EXPECT_TRUE(CommandsOfMode(kDrawGreyedCard).empty());
    aceOfHearts.GetCardInfo(1, &v, &s);
    EXPECT_EQ(v, 1);
    aceOfHearts.GetCardInfo(2, &v, &s);
    EXPECT_EQ(v, 0);
    // A place above the count reports value and suit 0.
    EXPECT_EQ(s, 0);
}

TEST_F(PileTest, EmptyNoPlayPileDrawsNothingExceptInCheatMode) {
    WEXRect first = CardAt(40, 40);
    CNoEmptyPlayPile pile;
    pile.SetPileRects(&first, 0, 16, 13, 1);
    // Laid out empty and outside cheat mode, the pile draws nothing.
    EXPECT_TRUE(DrawLog().empty());
    gCheatMode = 1;
    pile.Draw();
    ASSERT_EQ(DrawLog().size(), 1u);
    EXPECT_EQ(DrawLog()[0].mode, kErase);
    EXPECT_EQ(DrawLog()[0].src.top, 40);
    // In cheat mode the empty place is erased over its card height, 40 to 40 + 68.
    EXPECT_EQ(DrawLog()[0].src.bottom, 108);
}

// Every kind of pile goes through a CPile pointer without leaks.
TEST_F(PileTest, EveryPileKindIsDeletedThroughTheBase) {
    WEXRect first = CardAt(0, 0);
    // Nine pile kinds, each laid out twice with the flag set and given three cards before it is
    // deleted through its CPile pointer.
    CPile *piles[] = {new CPile,
                      new CStack,
                      new CDeck,
                      new CDeckWithRedeal,
                      new CDeckWithLimitedRedeal,
                      new CFoundation,
                      new CNoEmptyPlayStack,
                      new CNoEmptyPlayPile,
                      new CPyramidPile};
    for (CPile *pile : piles) {
        pile->SetPileRects(&first, 0, 16, 20, 1);
        pile->SetPileRects(&first, 0, 16, 30, 1);  // a second layout with reinit
        Fill(*pile, 3);
        delete pile;
    }
}

}  // namespace
