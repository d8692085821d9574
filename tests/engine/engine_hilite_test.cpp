// Hilites clip with regions.
#include <gtest/gtest.h>

#include <map>

#include "engine/CCardList.h"
#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CGame.h"
#include "engine/CNoEmptyPlayPile.h"
#include "engine/CPile.h"
#include "engine/CStack.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXApp.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "tests/support/rendering/RecordingView.h"

namespace {

// Deck 1, tableau piles 2..5 fanned down, a stack 6 and foundations 7 and 8.
// A pile's top card may move to the pile named in `targets`.
class HiliteGame : public CGame {
public:
    // Piles are built in the constructor and nothing is dealt. Pile i's rectangle runs from i * 60
    // to i * 60 + 48 across and 20 to 88 down, with a step of 16 between cards. So pile 2 starts
    // at 120 and its cards lie at tops 20, 36 and 52.
    HiliteGame() {
        fNumPiles = 8;
        fFirstFoundation = 7;
        fNumFoundations = 2;
        fPiles[1] = new CDeck;
        for (short i = 2; i <= 5; i++)
            fPiles[i] = new CPile;
        fPiles[6] = new CStack;
        fPiles[7] = new CFoundation;
        fPiles[8] = new CFoundation;
        for (short i = 1; i <= 8; i++) {
            WEXRect r(static_cast<short>(i * 60), 20, static_cast<short>(i * 60 + 48), 88);
            fPiles[i]->SetPileRects(&r, 0, 16, 20, 1);
        }
    }
    void Add(short pile, short value, short suit, unsigned char faceUp) {
        fPiles[pile]->AddNewCard(value, suit, faceUp, 0);
    }
    // Only a pile's top card may move, and only to the single pile that targets maps it to.
    bool ValidMove(short fromPile, short fromCard, short toPile, short) override {
        auto it = targets.find(fromPile);
        return fromCard == fPiles[fromPile]->GetNumberOfCards() && it != targets.end() && it->second == toPile;
    }
    std::map<short, short> targets;
};

// One drawn card: its top edge, the hilite style it was drawn with, and how many clip masks were
// active.
struct Hilited {
    short top;
    short style;
    int maskDepth;
};

// The card faces and backs drawn into Offscreen 1, in order.
std::vector<Hilited> CardsDrawn() {
    std::vector<Hilited> cards;
    for (const DrawCommand &c : DrawLog())
        if (c.target == "off1" && (c.mode == kCopyFromCardsView || c.mode == kCopyFromCardBackView))
            cards.push_back({c.dest.top, c.hiliteMode, c.maskDepth});
    return cards;
}

class HiliteTest : public ::testing::Test {
protected:
    // Suits as the pile comment shows: 1 spades, 2 clubs, 3 diamonds, 4 hearts. Pile 2's cards lie
    // at tops 20, 36 and 52.
    void SetUp() override {
        gGame = &game;
        gTheCardList.ICardList();
        // Pile 2: 5S down, 5H up, 9D up. Pile 3: 5C up. Pile 4: 7D up. Pile 5 empty.
        game.Add(2, 5, 1, 0);
        game.Add(2, 5, 4, 1);
        game.Add(2, 9, 3, 1);
        game.Add(3, 5, 2, 1);
        game.Add(4, 7, 3, 1);
        ClearDrawLog();
    }
    void TearDown() override {
        gTheCardList.ICardList();
        gTheCardList.fHeldKey = ' ';
        gGame = nullptr;
        gShowQuickHelp = 0;
        gCurrentKeyPressed = ' ';
    }
    RecordingTable table;
    HiliteGame game;
};

TEST_F(HiliteTest, ValueHiliteListsFaceUpCardsOnlyAndClipsCoveredOnes) {
    // Only face-up fives are listed: 5H as pile 2 card 2 (h is the pile, v the card) and 5C on
    // pile 3. The face-down 5S is skipped.
    gTheCardList.SetHiliteNumber(5);
    ASSERT_EQ(gTheCardList.fCount, 2);
    EXPECT_EQ(gTheCardList.fEntries[0].h, 2);
    EXPECT_EQ(gTheCardList.fEntries[0].v, 2);
    EXPECT_EQ(gTheCardList.fEntries[1].h, 3);
    EXPECT_EQ(gTheCardList.fKinds[0], 0);
    auto cards = CardsDrawn();
    ASSERT_EQ(cards.size(), 2u);
    // 5H at top 36 is covered by 9D, so it is drawn with one mask; 5C is on top of its pile and
    // needs none.
    EXPECT_EQ(cards[0].top, 36);  // the covered 5H ...
    EXPECT_EQ(cards[0].style, 1);
    EXPECT_EQ(cards[0].maskDepth, 1);  // ... drawn under the card that covers it
    EXPECT_EQ(cards[1].maskDepth, 0);
    // Each card is copied to the window once, and the offscreen ends with no mask left active.
    EXPECT_EQ(CommandsOfMode(kCopyFromOffscreen1, "window").size(), 2u);
    EXPECT_EQ(table.off1.maskDepth, 0);

    ClearDrawLog();
    gTheCardList.SetHiliteNumber(5);  // already showing: nothing redrawn
    EXPECT_TRUE(DrawLog().empty());
}

TEST_F(HiliteTest, SuitHiliteAndSwitchingRedrawsTheOldSetFirst) {
    // A negative number picks a suit: -3 lists 9D on pile 2 and 7D on pile 4.
    gTheCardList.SetHiliteNumber(-3);  // diamonds: 9D and 7D
    ASSERT_EQ(gTheCardList.fCount, 2);
    EXPECT_EQ(gTheCardList.fEntries[1].h, 4);
    ClearDrawLog();
    gTheCardList.SetHiliteNumber(5);
    auto cards = CardsDrawn();
    ASSERT_EQ(cards.size(), 4u);
    // Style 2 redraws a card plainly and style 1 hilites it, so the old set is cleared before the
    // new one is shown.
    EXPECT_EQ(cards[0].style, 2);  // the diamonds back to normal
    EXPECT_EQ(cards[1].style, 2);
    EXPECT_EQ(cards[2].style, 1);  // then the fives hilited
    EXPECT_EQ(cards[3].style, 1);
    EXPECT_EQ(CommandsOfMode(kCopyFromOffscreen1, "window").size(), 4u);
}

TEST_F(HiliteTest, AllMovesGiveWayToAKeyHiliteAndCarryTheirHintKinds) {
    // Pile 2's top card goes to foundation 7, pile 3's to the filled pile 4, and pile 4's to the
    // empty pile 5.
    game.targets = {{2, 7}, {3, 4}, {4, 5}};  // foundation, filled pile, empty pile
    gTheCardList.SetHiliteNumber(5);
    ClearDrawLog();
    // While a key hilite is showing, the all-moves request is ignored and nothing is drawn.
    gTheCardList.SetHiliteNumber(CCardList::kAllMoves);
    EXPECT_EQ(gTheCardList.GetHiliteNumber(), 5);
    EXPECT_TRUE(DrawLog().empty());

    gTheCardList.SetHiliteNumber(0);
    EXPECT_FALSE(gTheCardList.AreMovesHilited());
    ClearDrawLog();
    gTheCardList.SetHiliteNumber(CCardList::kAllMoves);
    ASSERT_EQ(gTheCardList.fCount, 3);
    // The hint kinds are 10 for a move to a foundation, 5 to a filled pile and 1 to an empty pile.
    EXPECT_EQ(gTheCardList.fKinds[0], 10);
    EXPECT_EQ(gTheCardList.fKinds[1], 5);
    EXPECT_EQ(gTheCardList.fKinds[2], 1);
    auto cards = CardsDrawn();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].style, 1);
    EXPECT_EQ(cards[1].style, 1);
    EXPECT_EQ(cards[2].style, 0);  // a move to an empty pile has the other look

    // A key hilite replaces the all-moves display.
    gTheCardList.SetHiliteNumber(-4);
    EXPECT_EQ(gTheCardList.GetHiliteNumber(), -4);
    EXPECT_EQ(gTheCardList.fCount, 1);
}

TEST_F(HiliteTest, InvalidNumberRemovesTheHiliteAndBlocksAllMoves) {
    game.targets = {{3, 4}};
    // 7 hilites 7D. 20 matches no card: the number is kept, the list is emptied and 7D is redrawn
    // plainly. While 20 stands, kAllMoves is refused; it works again only after 0.
    gTheCardList.SetHiliteNumber(7);
    ClearDrawLog();
    gTheCardList.SetHiliteNumber(20);
    EXPECT_EQ(gTheCardList.GetHiliteNumber(), 20);
    EXPECT_EQ(gTheCardList.fCount, 0);
    ASSERT_EQ(CardsDrawn().size(), 1u);
    EXPECT_EQ(CardsDrawn()[0].style, 2);
    gTheCardList.SetHiliteNumber(CCardList::kAllMoves);
    EXPECT_EQ(gTheCardList.GetHiliteNumber(), 20);
    gTheCardList.SetHiliteNumber(0);
    gTheCardList.SetHiliteNumber(CCardList::kAllMoves);
    EXPECT_EQ(gTheCardList.fCount, 1);
}

TEST_F(HiliteTest, ListHoldsAtMost104Entries) {
    // Entries past the 104th are ignored, and ClearEntries also zeroes the stored entries, not
    // just the count.
    for (short i = 0; i < 110; i++)
        gTheCardList.AddEntry(2, 1, 5);
    EXPECT_EQ(gTheCardList.fCount, 104);
    gTheCardList.ClearEntries();
    EXPECT_EQ(gTheCardList.fCount, 0);
    EXPECT_EQ(gTheCardList.fEntries[103].h, 0);
}

// After a flight Offscreen 2 may be current: the hint must still reach the window.
TEST_F(HiliteTest, HiliteEmDrawsIntoOffscreen1WhateverTheTarget) {
    // Even with Offscreen 2 as the draw target, the hilite must go to Offscreen 1.
    gDrawView = gOffscreen2;
    gTheCardList.AddEntry(4, 1, 5);
    gTheCardList.HiliteEm();
    EXPECT_EQ(CardsDrawn().size(), 1u);
    EXPECT_TRUE(CommandsOfMode(kCopyFromCardsView, "off2").empty());
}

TEST_F(HiliteTest, WithoutAGameTheListIsOnlyCleared) {
    // With no game, entries and hilite numbers are dropped and nothing is drawn.
    gGame = nullptr;
    gTheCardList.AddEntry(4, 1, 5);
    gTheCardList.HiliteEm();
    gTheCardList.SetHiliteNumber(5);
    EXPECT_EQ(gTheCardList.fCount, 0);
    EXPECT_EQ(gTheCardList.GetHiliteNumber(), 0);
    EXPECT_TRUE(DrawLog().empty());
}

TEST_F(HiliteTest, IdleEndsAKeyHiliteOnceTheKeyIsUp) {
    // The hilite lasts while the held key matches the key pressed. The first Idle after the key is
    // up clears both the hilite and the held key.
    gTheCardList.fHeldKey = 'k';
    gCurrentKeyPressed = 'k';
    gTheCardList.SetHiliteNumber(GetValueFromKey('7'));
    gTheCardList.Idle();
    EXPECT_EQ(gTheCardList.GetHiliteNumber(), 7);
    gCurrentKeyPressed = ' ';
    gTheCardList.Idle();
    EXPECT_EQ(gTheCardList.GetHiliteNumber(), 0);
    EXPECT_EQ(gTheCardList.fHeldKey, ' ');
}

TEST_F(HiliteTest, PileHiliteBlendsTheTopCardOrTheInsetEmptySpot) {
    // Pile 5 is empty, so its spot at 300..348 by 20..88 is blended inset by 3 at the top left and
    // 4 at the bottom right. Pile 4's 7D is its only card and is blended at its full rectangle,
    // 240 to 88.
    game.fPiles[5]->Hilite();
    game.fPiles[4]->Hilite();
    auto blends = CommandsOfMode(kPaintBlendRgn, "off1");
    ASSERT_EQ(blends.size(), 2u);
    EXPECT_EQ(blends[0].blendAmount, 40000);
    EXPECT_TRUE(blends[0].hasBlendRgn);
    EXPECT_EQ(blends[0].blendRgnBounds.left, 300 + 3);
    EXPECT_EQ(blends[0].blendRgnBounds.top, 20 + 3);
    EXPECT_EQ(blends[0].blendRgnBounds.right, 348 - 4);
    EXPECT_EQ(blends[0].blendRgnBounds.bottom, 88 - 4);
    EXPECT_EQ(blends[1].blendRgnBounds.left, 240);
    EXPECT_EQ(blends[1].blendRgnBounds.bottom, 88);
}

TEST_F(HiliteTest, PressFeedbackHilitesThenRestoresTheCard) {
    // Pressing card 3 of pile 2 draws it hilited, then plainly. The copy to the window reaches 20
    // + 32 + 68 = 120, the bottom of the top card, so it covers the whole pile.
    EXPECT_TRUE(game.fPiles[2]->TrackMouse(3));
    auto cards = CardsDrawn();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].style, 1);
    EXPECT_EQ(cards[1].style, 2);
    auto copies = CommandsOfMode(kCopyFromOffscreen1, "window");
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].dest.bottom, 20 + 32 + 68);  // the whole pile
}

TEST_F(HiliteTest, QuickHelpHiliteBlendsThePictureRectangle) {
    // With quick help on, picture 1502 is drawn and then blended at 40000 over exactly
    // gQuickHelpRect.
    gShowQuickHelp = 1;
    game.DrawSpecialHintPICT(1);
    ASSERT_EQ(DrawLog().size(), 2u);
    EXPECT_EQ(DrawLog()[0].pictID, 1502);
    EXPECT_EQ(DrawLog()[1].mode, kPaintBlendRgn);
    EXPECT_EQ(DrawLog()[1].blendAmount, 40000);
    EXPECT_EQ(DrawLog()[1].blendRgnBounds.left, gQuickHelpRect.left);
    EXPECT_EQ(DrawLog()[1].blendRgnBounds.right, gQuickHelpRect.right);

    ClearDrawLog();
    // The trait replaces the picture drawn without a hilite.
    game.fTraits.quickHelpPicture = 1501;  // Poker Square's
    game.DrawSpecialHintPICT(0);
    ASSERT_EQ(DrawLog().size(), 1u);
    EXPECT_EQ(DrawLog()[0].pictID, 1501);
}

TEST_F(HiliteTest, PopUpShowsACoveredCardRaisedAndWipesIt) {
    // The mouse at (130, 40) lies inside pile 2 (120..168 across), below card 2's top at 36 and
    // above card 3's at 52. Tracking mode 5 records the pile and the card.
    CPile *pile = game.fPiles[2];  // cards at tops 20, 36, 52
    gWEXMouseX = 130;
    gWEXMouseY = 40;  // over card 2
    pile->PopUpCard(2);
    EXPECT_EQ(gMouseTrackingMode, 5);
    EXPECT_EQ(gPopUpCardPile, pile);
    EXPECT_EQ(gPopUpCardNum, 2);
    auto raised = CommandsOfMode(kCopyFromCardsView, "off2");
    ASSERT_EQ(raised.size(), 2u);
    // Card 2 is redrawn 24 higher, half its 48 width, at top 12. Card 3 follows at 52, so the
    // window copy spans 12 to 36 + 68 = 104 under one mask.
    EXPECT_EQ(raised[0].dest.top, 36 - 24);  // lifted by half a card width
    EXPECT_EQ(raised[1].dest.top, 52);       // then the card above it, in place
    auto shown = CommandsOfMode(kCopyFromOffscreen2, "window");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].dest.top, 12);
    EXPECT_EQ(shown[0].dest.bottom, 36 + 68);
    EXPECT_EQ(shown[0].maskDepth, 1);  // under the card that covers it

    ClearDrawLog();
    // y = 25 is between card 1's top at 20 and card 2's at 36. The first raised card is wiped from
    // Offscreen 1 before card 1 is raised.
    gWEXMouseY = 25;  // over card 1 only: face down, still a covered card
    pile->PopUpCardMouseMoved();
    ASSERT_GE(DrawLog().size(), 1u);
    EXPECT_EQ(DrawLog()[0].mode, kCopyFromOffscreen1);  // the first look is wiped first
    EXPECT_EQ(DrawLog()[0].target, "window");
    EXPECT_EQ(gPopUpCardNum, 1);

    ClearDrawLog();
    // y = 80 falls on card 3, the top card, so nothing is raised. Mouse up sets mode 7 and leaves
    // the window with no mask.
    gWEXMouseY = 80;  // the top card shows nothing
    pile->PopUpCardMouseMoved();
    EXPECT_TRUE(CommandsOfMode(kCopyFromOffscreen2).empty());
    pile->PopUpCardMouseUp();
    EXPECT_EQ(gMouseTrackingMode, 7);
    EXPECT_EQ(table.window.maskDepth, 0);
}

// Pyramid places: a card can be hit and hilited only where nothing lies on it.
TEST_F(HiliteTest, PyramidCardsRespectTheCardsLyingOnThem) {
    // The base lies at 100..148 by 100..168. Left is moved to 76..124 by 66..134 and right to
    // 124..172 at the same height. Both overlap the base's upper corners and are linked as lying
    // on it.
    CGame pyramid;
    pyramid.fNumPiles = 3;
    auto *base = new CPyramidPile;
    auto *left = new CPyramidPile;
    auto *right = new CPyramidPile;
    pyramid.fPiles[1] = base;
    pyramid.fPiles[2] = left;
    pyramid.fPiles[3] = right;
    WEXRect r(100, 100, 148, 168);
    base->SetPileRects(&r, 0, 0, 1, 1);
    r.Offset(-24, -34);
    left->SetPileRects(&r, 0, 0, 1, 1);
    r.Offset(48, 0);
    right->SetPileRects(&r, 0, 0, 1, 1);
    left->fLiesOnRight = 1;
    right->fLiesOnLeft = 1;
    base->fLainOnLeft = 2;
    base->fLainOnRight = 3;
    base->AddNewCard(6, 1, 1, 0);
    left->AddNewCard(3, 2, 1, 0);
    right->AddNewCard(9, 4, 1, 0);
    gGame = &pyramid;

    // The dropped rectangle overlaps the base, but no hit counts while a card lies on it. A hilite
    // of the base card is clipped with one mask.
    WEXRect dropped(110, 140, 150, 180);
    EXPECT_EQ(base->RectInPile(&dropped).h, -1);  // still covered
    ClearDrawLog();
    base->HiliteCard(1, 10);
    ASSERT_EQ(CardsDrawn().size(), 1u);
    EXPECT_EQ(CardsDrawn()[0].maskDepth, 1);

    ClearDrawLog();
    short v, s;
    // With 1 as its last argument, this removal redraws the hole: background first, then the base
    // card at top 100, clipped to the hole.
    left->RemoveTopCard(&v, &s, 0, 1);
    EXPECT_EQ(v, 3);
    // The hole shows background, then the base card again, clipped to the hole.
    ASSERT_EQ(DrawLog().size(), 2u);
    EXPECT_EQ(DrawLog()[0].mode, kCopyFromBackgroundView);
    EXPECT_EQ(DrawLog()[1].mode, kCopyFromCardsView);
    EXPECT_EQ(DrawLog()[1].dest.top, 100);
    EXPECT_EQ(DrawLog()[1].maskDepth, 1);
    EXPECT_EQ(table.off1.maskDepth, 0);

    EXPECT_EQ(base->RectInPile(&dropped).h, -1);  // the right card still lies on it
    right->RemoveTopCard(&v, &s, 0, 0);
    WEXPoint hit = base->RectInPile(&dropped);
    EXPECT_EQ(hit.h, 1);
    // Once both cards are gone the hit counts, with v = 38 * 28 = 1064: the overlap of (110,
    // 140)..(150, 180) with the base, 148 - 110 wide and 168 - 140 high.
    EXPECT_EQ(hit.v, 38 * 28);
    gGame = &game;
}

}  // namespace
