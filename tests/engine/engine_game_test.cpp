/*
 * Drives CGame through TestGame, a 13-pile table that builds, lays out and deals itself in
 * ITheGame, while RecordingTable captures every draw command so tests can filter it by mode and
 * target. The fixture points gGame at the game and reinitialises gTheCardList before and after
 * each test, and TearDown clears the globals the tests switch on. DealFromSeed seeds the random
 * source and then calls ITheGame before IGame, so one seed always gives the same table. ValidMove
 * answers from the accepts set, so a test decides which target piles a move may reach.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "engine/CCardList.h"
#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CStack.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXApp.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "tests/engine/TableText.h"
#include "tests/support/rendering/RecordingView.h"

namespace {

// A small Klondike-like table: deck, seven fanned tableau piles, a waste
// stack and four foundations. ValidMove accepts exactly the target piles
// that a test puts in `accepts`.
class TestGame : public CGame {
public:
    // Counts are set before the piles exist: piles 1 to 13, with foundations 10 to 13 and the
    // waste stack 9 as the deal-to pile. Each foundation gets SetStartCard(1, i - 9), so pile 10
    // gets 1 and pile 13 gets 4 as its second argument.
    void ITheGame(unsigned char restoring) override {
        gDrawView = gOffscreen1;
        fNumPiles = 13;
        fFirstFoundation = 10;
        fNumFoundations = 4;
        fNumDecks = 1;
        fDealToPile = 9;
        fCardsPerTurn = 1;
        fScoreLeft = 8;
        fScoreTop = 8;
        fPiles[1] = new CDeck;
        for (short i = 2; i <= 8; i++)
            fPiles[i] = new CPile;
        fPiles[9] = new CStack;
        for (short i = 10; i <= 13; i++) {
            auto *foundation = new CFoundation;
            foundation->SetStartCard(1, static_cast<short>(i - 9));
            fPiles[i] = foundation;
        }
        // Layout runs before dealing or reading, so every pile has its rectangles before any card
        // is drawn into it.
        AdjustLayout(1);
        fWinningScore = 52;
        if (restoring)
            ReadGame();
        else
            Deal();
    }
    // The deck sits at (8, 60). Only the tableau piles get 16 as the step between cards; the deck,
    // stack and foundations pass 0.
    void AdjustLayout(unsigned char first) override {
        WEXRect r(8, 60, static_cast<short>(8 + gCardWidth), static_cast<short>(60 + gCardHeight));
        fPiles[1]->SetPileRects(&r, 0, 0, 52, first);
        for (short i = 2; i <= 8; i++) {
            // Offset is cumulative, so tableau pile i starts (i - 1) * (gCardWidth + 8) to the
            // right of the deck's left edge of 8.
            r.Offset(static_cast<short>(gCardWidth + 8), 0);
            fPiles[i]->SetPileRects(&r, 0, 16, 19, first);
            fPiles[i]->SetPileBoundaries(0, 16, 0, 12);
        }
        // The stack and the foundations form a second row beginning at (8, 200), each foundation
        // one card width plus 8 to the right of the one before.
        r.Move(8, 200);
        fPiles[9]->SetPileRects(&r, 0, 0, 24, first);
        for (short i = 10; i <= 13; i++) {
            r.Offset(static_cast<short>(gCardWidth + 8), 0);
            fPiles[i]->SetPileRects(&r, 0, 0, 13, first);
        }
    }
    // The deck is filled, shuffled and drawn once before any card moves.
    void Deal() override {
        gDrawView = gOffscreen1;
        FillDeck();
        fPiles[1]->Shuffle();
        DrawAllPiles();
        // Row r gives one card to each pile r through 6, face up only when col == row. Pile 2 + k
        // therefore gets k + 1 cards with just its last one face up: 28 dealt, 7 up, 21 down, and
        // 24 left in the deck.
        for (short row = 0; row < 7; row++)
            for (short col = row; col < 7; col++)
                DealCardTo(static_cast<short>(2 + col), col == row);
        CGame::Deal();
    }
    // Only the target pile is consulted; the source pile and the card indices are ignored.
    bool ValidMove(short, short, short toPile, short) override { return accepts.count(toPile) > 0; }
    // Records gDoingDeal at the moment autoplay runs; -1 means it never ran.
    void SmartAutoPlay() override { doingDealDuringAutoPlay = gDoingDeal; }

    std::set<short> accepts;
    int doingDealDuringAutoPlay = -1;
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        gGame = &game;
        gTheCardList.ICardList();
    }
    void TearDown() override {
        gGame = nullptr;
        gAutoPlayUpOn = 0;
        gShowScore = 0;
        gShowQuickHelp = 0;
        gQuickHelpHackOn = 0;
        gMovedACard = 0;
        gGameChoice = 0;
        gTheCardList.ICardList();
    }
    void DealFromSeed(unsigned seed) {
        SetRandSeed(seed);
        game.ITheGame(0);
        game.IGame(0);
    }
    RecordingTable table;
    TestGame game;
};

// Any change to the shuffle or to the dealing order shows up here.
TEST_F(GameTest, GoldenDealFromSeed) {
    // Faces in parentheses are face down; the last card of each pile is the one left face up.
    DealFromSeed(12345);
    const char *tableau[] = {
        "7D",
        "(6H) 5H",
        "(2D) (KS) QC",
        "(QS) (TC) (6C) KD",
        "(4S) (QH) (9H) (JS) 5C",
        "(8S) (2H) (3S) (2C) (AD) 8C",
        "(5D) (4D) (7S) (TD) (9S) (AH) 6D",
    };
    for (short i = 0; i < 7; i++)
        EXPECT_EQ(PileText(game.fPiles[2 + i]), tableau[i]) << "pile " << 2 + i;
    EXPECT_EQ(PileText(game.fPiles[1]),
              "(JC) (6S) (KH) (JD) (9C) (3H) (2S) (KC) (TH) (QD) (TS) (8D) (5S) (7H) (9D) (JH) (8H) (4H) "
              "(AS) (7C) (AC) (3D) (4C) (3C)");

    // The same seed deals the same table again.
    TestGame again;
    // gGame is repointed at the second game before it deals, as it was for the first.
    gGame = &again;
    SetRandSeed(12345);
    again.ITheGame(0);
    for (short i = 1; i <= 13; i++)
        EXPECT_EQ(PileText(again.fPiles[i]), PileText(game.fPiles[i]));
}

TEST_F(GameTest, DealDrawsEveryCardAndCopiesItToTheWindow) {
    DealFromSeed(7);
    // 52 cards minus the 28 dealt to the tableau.
    EXPECT_EQ(game.fPiles[1]->GetNumberOfCards(), 24);
    // Face-down cards go through the card-back command, face-up ones through the faces.
    EXPECT_EQ(CommandsOfMode(kCopyFromCardBackView, "off1").size(), 21u);
    EXPECT_EQ(CommandsOfMode(kCopyFromCardsView, "off1").size(), 7u);
    // 13 piles once, then deck and target for each of the 28 cards.
    EXPECT_EQ(CommandsOfMode(kCopyFromOffscreen1, "window").size(), 13u + 2u * 28u);
    EXPECT_EQ(CommandsOfMode(kCopyFromOffscreen2).size(), 0u);
}

TEST_F(GameTest, BaseDealRunsAutoplayOnlyWhenAskedAndFlagsTheDeal) {
    DealFromSeed(1);
    EXPECT_EQ(game.doingDealDuringAutoPlay, -1);
    EXPECT_EQ(gDoingDeal, 0);
    gAutoPlayUpOn = 1;
    // The base Deal is called directly with autoplay on: SmartAutoPlay must see gDoingDeal set,
    // and the flag must be cleared again afterwards.
    game.CGame::Deal();
    EXPECT_EQ(game.doingDealDuringAutoPlay, 1);
    EXPECT_EQ(gDoingDeal, 0);
}

TEST_F(GameTest, DrawPaintsBackgroundThenPilesInOrderThenScoreAndQuickHelp) {
    DealFromSeed(3);
    gShowScore = 1;
    gQuickHelpHackOn = 1;
    ClearDrawLog();
    game.Draw();
    const auto &log = DrawLog();
    ASSERT_FALSE(log.empty());
    // The first command erases the whole 636 by 400 table.
    EXPECT_EQ(log[0].mode, kErase);
    EXPECT_EQ(log[0].src.right, 636);
    EXPECT_EQ(log[0].src.bottom, 400);
    // Tableau piles 2..8 lie left to right: their first cards come in that order.
    short lastLeft = -1;
    int tableauFirsts = 0;
    for (const DrawCommand &c : log)
        if ((c.mode == kCopyFromCardBackView || c.mode == kCopyFromCardsView) && c.dest.top == 60) {
            EXPECT_GT(c.dest.left, lastLeft);
            lastLeft = c.dest.left;
            tableauFirsts++;
        }
    EXPECT_EQ(tableauFirsts, 7);
    ASSERT_GE(log.size(), 2u);
    // The score comes second to last and the quick help picture 1600 comes last.
    EXPECT_EQ(log[log.size() - 2].mode, kDrawScore);
    EXPECT_EQ(log[log.size() - 2].scoreToDraw, 0);
    EXPECT_EQ(gScoreLeft, 8);
    EXPECT_EQ(log.back().mode, kDrawImage8);
    EXPECT_EQ(log.back().pictID, 1600);
}

TEST_F(GameTest, EmptyGameDrawsOnlyBackgroundAndScore) {
    CGame empty;
    gShowScore = 1;
    empty.Draw();
    ASSERT_EQ(DrawLog().size(), 2u);
    EXPECT_EQ(DrawLog()[0].mode, kErase);
    EXPECT_EQ(DrawLog()[1].mode, kDrawScore);
    gShowScore = 0;
    // With gShowScore off, only this trait makes the score appear.
    empty.fTraits.scoreAlwaysShown = true;  // as Poker Square's box
    ClearDrawLog();
    empty.Draw();
    EXPECT_EQ(CommandsOfMode(kDrawScore).size(), 1u);
}

TEST_F(GameTest, QuickHelpPictureAndItsRectangle) {
    WEXRect r;
    game.GetHintRect(&r);
    // A width of 130 with its right edge at 616 puts the left edge at 486, the same as
    // gQuickHelpRect.left (636 - 150) below.
    EXPECT_EQ(r.Width(), 130);
    EXPECT_EQ(r.right, 636 - 20);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, 400);

    // With quick help off, picture 1601 is drawn and nothing else.
    game.DrawSpecialHintPICT(1);  // quick help off: the hilite is not honoured
    ASSERT_EQ(DrawLog().size(), 1u);
    EXPECT_EQ(DrawLog()[0].pictID, 1601);
    EXPECT_EQ(gQuickHelpRect.left, 636 - 150);
}

TEST_F(GameTest, ScoreCountsFoundationCardsAndHigherIsBetter) {
    DealFromSeed(5);
    EXPECT_EQ(game.Score(), 0);
    // Three cards on foundations give a score of 3; a higher score wins, and equal scores do not
    // count as better.
    game.fPiles[10]->AddNewCard(1, 1, 1, 0);
    game.fPiles[13]->AddNewCard(1, 4, 1, 0);
    game.fPiles[13]->AddNewCard(2, 4, 1, 0);
    EXPECT_EQ(game.Score(), 3);
    EXPECT_TRUE(game.IsScoreBetter(4, 3));
    EXPECT_FALSE(game.IsScoreBetter(3, 3));
    EXPECT_TRUE(game.AnyGoodMovesLeft());
    // Once gMovedACard is set, AnyGoodMovesLeft reports none left.
    gMovedACard = 1;
    EXPECT_FALSE(game.AnyGoodMovesLeft());
}

TEST_F(GameTest, FindValidMovePrefersFoundationsThenFilledPiles) {
    DealFromSeed(9);
    // Make pile 3 empty so it can be an empty target.
    while (game.fPiles[3]->GetNumberOfCards() > 0) {
        short v, s;
        game.fPiles[3]->RemoveTopCard(&v, &s, 0, 0);
    }
    // clang-format off
    const struct { std::set<short> accepts; short to; } cases[] = {
        {{11, 12, 5}, 11},  // the lowest accepting foundation
        {{3, 6, 8}, 6},     // a filled pile beats an empty one with a lower number
        {{3}, 3},
        {{}, 0},
    };
    // clang-format on
    for (const auto &c : cases) {
        game.accepts = c.accepts;
        short to = 0, toIdx = 0;
        const bool found = game.FindValidMove(2, 1, &to, &toIdx);
        EXPECT_EQ(found, c.to != 0);
        EXPECT_EQ(to, c.to);
        if (found) {
            // The target index is one past the target's current top card, the slot the moved card
            // would take.
            EXPECT_EQ(toIdx, game.fPiles[c.to]->GetNumberOfCards() + 1);
        }
    }
    game.accepts = {10};
    short to = 0, toIdx = 0;
    // The deck is never a source, even when a foundation would accept the card.
    EXPECT_FALSE(game.FindValidMove(1, 24, &to, &toIdx));  // never from the deck
    EXPECT_TRUE(game.IsThereAFoundationMove());
    game.accepts = {6};
    EXPECT_TRUE(game.IsThereAValidMove());
    EXPECT_FALSE(game.IsThereAFoundationMove());
    // Seven tableau piles minus the emptied pile 3.
    EXPECT_EQ(game.CountValidMoves(), 6);  // every non-empty tableau pile but pile 3
}

TEST_F(GameTest, GameNameGoesIntoAFixedFieldBoundedAndTerminated) {
    std::strcpy(game.fGameName, "Baker's Dozen");
    char field[50];
    // The field is filled with 'x' beforehand, so a missing terminator would show.
    std::memset(field, 'x', sizeof field);
    game.CopyGameName(field, sizeof field);
    EXPECT_STREQ(field, "Baker's Dozen");
    EXPECT_EQ(field[49], 0);

    // A 51-byte name cannot fit the 50-byte field, which holds at most 49 bytes and a terminator.
    // The two-byte character at 48 and 49 would be split by that cut, so it is dropped whole and
    // 48 bytes remain.
    std::memset(game.fGameName, 'a', 51);
    game.fGameName[51] = 0;
    std::memcpy(game.fGameName + 48, "\xc3\xa9", 2);  // a two-byte character across the cut
    game.CopyGameName(field, sizeof field);
    EXPECT_EQ(std::strlen(field), 48u);
}

// Game objects are deleted through CGame pointers, their piles with them.
TEST_F(GameTest, GameIsDeletedThroughTheBaseWithItsPiles) {
    // Deleting a TestGame through a CGame pointer must also free its dealt piles.
    CGame *dealt = new TestGame;
    gGame = dealt;
    SetRandSeed(11);
    dealt->ITheGame(0);
    delete dealt;
    gGame = &game;
}

}  // namespace
