/*
 * Exercises the engine's card moves through the FixtureTest game: drops, a card or run returned to
 * its pile, forced moves, deck turns, pile flips, hit tests, autoplay and double-clicks. Each test
 * lays out cards with Set, where a card in parentheses is face down, and then calls the game. It
 * checks the pile texts, the global gUndoManager records, gMovedACard and the drawing commands in
 * the log. Globals such as gMovedACard and gAutoPlayUpOn, and the game's accepts, safe and kinds
 * fields, carry state between the calls of one test, so each test sets the ones it reads before
 * acting.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/CCardList.h"
#include "engine/MoveAnimations.h"
#include "tests/engine/EngineFixtureGame.h"

namespace {

using MovesTest = FixtureTest;

// A drop of kind kMoveNone must leave both piles as they were, record no undo, leave gMovedACard
// at zero and clear no landing slot.
TEST_F(MovesTest, AReturnedCardIsNoMove) {
    Set(2, "5H 7S");
    // Reset so the last check sees only what this drop does.
    gMovedACard = 0;
    WEXRect r;
    P(2)->GetCardRect(2, &r);
    // The drop rect is card 2's place moved 30 pixels right and down, as if the card were let go
    // away from its slot.
    r.Offset(30, 30);
    game.MoveCard(gVelocity, &r, 2, 2, 3, 0, kMoveNone);
    EXPECT_EQ(PileText(P(2)), "5H 7S");
    EXPECT_EQ(PileText(P(3)), "");
    EXPECT_EQ(gUndoManager.fCount, 0);
    EXPECT_EQ(gMovedACard, 0);
    EXPECT_TRUE(CommandsOfMode(kCopyBackgroundThroughRgn).empty()) << "no landing slot is cleared";
}

// Dropping the face-down top card back on its own pile turns it face up where it lies, and this
// still counts as a player's move with one undo record.
TEST_F(MovesTest, AMoveOntoItsOwnPileTurnsTheCardOverInPlace) {
    Set(2, "(3C) (5H)");
    Drop(2, 2);
    EXPECT_EQ(PileText(P(2)), "(3C) 5H");
    ASSERT_EQ(gUndoManager.fCount, 1);
    // The single record is read at index 1, so records are counted from 1.
    EXPECT_EQ(gUndoManager.fRecords[1].fToIdx, 2);
    EXPECT_EQ(gMovedACard, 1);
}

TEST_F(MovesTest, ADropIsComposedInOffscreenOneAndCopiedToTheWindow) {
    game.accepts = {3, 6};
    Set(2, "(3C) 7S");
    Set(3, "8D");
    WEXRect slot, maxRect, pileRect;
    // The expected cleared area is taken before the drop: place 2 of pile 3, the slot above 8D,
    // clipped to the pile's largest rect.
    P(3)->GetCardRect(2, &slot);
    P(3)->GetMaxPileRect(&maxRect);
    // Clearing the log here keeps the drawing done by Set out of the commands counted below.
    ClearDrawLog();
    Drop(2, 3);
    // The landing slot is cleared through the card's shape, in Offscreen 1.
    auto cleared = CommandsOfMode(kCopyBackgroundThroughRgn, "off1");
    ASSERT_EQ(cleared.size(), 1u);
    WEXRect expected = slot;
    expected.Intersect(&maxRect);
    EXPECT_EQ(cleared[0].src.top, expected.top);
    EXPECT_EQ(cleared[0].src.bottom, expected.bottom);
    // The target pile reaches the window.
    P(3)->GetPileRect(&pileRect);
    bool copied = false;
    for (const DrawCommand &c : CommandsOfMode(kCopyFromOffscreen1, "window"))
        copied |= c.src.top <= pileRect.top && c.src.bottom >= pileRect.bottom && c.src.left <= pileRect.left;
    EXPECT_TRUE(copied);
    // The forced turn-up erases its slot whole (it lands on its own place: nothing to clear),
    // and a foundation never has its slot cleared.
    Set(4, "AS");
    ClearDrawLog();
    Drop(4, 6);
    EXPECT_TRUE(CommandsOfMode(kCopyBackgroundThroughRgn).empty());
    EXPECT_EQ(PileText(P(6)), "AS");
}

TEST_F(MovesTest, ForcedMovesEraseTheLandingSlot) {
    Set(2, "4S");
    WEXRect slot, maxRect;
    P(3)->GetCardRect(1, &slot);
    P(3)->GetMaxPileRect(&maxRect);
    slot.Intersect(&maxRect);
    ClearDrawLog();
    // A forced autoplay move from pile 2 to the empty pile 3 is expected to erase place 1 of pile
    // 3, clipped as above, in Offscreen 1.
    game.DoForceMove(2, 1, 3, 0, 0, 0, kMoveAutoPlay);
    bool erased = false;
    for (const DrawCommand &c : CommandsOfMode(kErase, "off1"))
        erased |= c.src.top == slot.top && c.src.left == slot.left && c.src.bottom == slot.bottom;
    EXPECT_TRUE(erased);
    EXPECT_TRUE(gUndoManager.IsThisAForceMove(1));
    EXPECT_EQ(gMovedACard, 0) << "a forced move is not the player's";
}

TEST_F(MovesTest, TheDeckIsNeverTurnedUpButOtherPilesAre) {
    game.accepts = {3};
    Set(1, "(2C) (9H)");
    // The whole offscreen rect is the drop rect; card 2, 9H, leaves pile 1 and the 2C under it
    // stays face down.
    game.MoveCard(gVelocity, &table.off1.bounds, 1, 2, 3, 0, kMoveDropped);
    EXPECT_EQ(PileText(P(1)), "(2C)");
    Set(2, "(4D) (5C) 6H");
    Set(3, "");
    WEXRect r;
    P(2)->GetCardRect(2, &r);
    // The run 5C 6H leaves pile 2 and lands on the emptied pile 3; the 4D it uncovers is turned
    // up.
    game.MoveSequenceOfCards(gVelocity, &r, 2, 2, 3, kMoveDropped);
    EXPECT_EQ(PileText(P(3)), "5C 6H") << "a run lands face up in its order";
    EXPECT_EQ(PileText(P(2)), "4D");
}

TEST_F(MovesTest, ARefusedRunReturnsWholeAndADoubleClickedRunMoves) {
    Set(2, "(4D) 7S 6H");
    WEXRect r;
    P(2)->GetCardRect(2, &r);
    // Moved 25 and 40 pixels off its slot with kind kMoveNone, the run returns whole and records
    // nothing.
    r.Offset(25, 40);
    game.MoveSequenceOfCards(gVelocity, &r, 2, 2, 3, kMoveNone);
    EXPECT_EQ(PileText(P(2)), "(4D) 7S 6H");
    EXPECT_EQ(gUndoManager.fCount, 0);
    game.accepts = {4};
    // Cleared so the check below sees only the kinds of the double-click's moves.
    game.kinds.clear();
    EXPECT_TRUE(game.DoubleClick(2, 2));
    EXPECT_EQ(game.kinds, (std::vector<short>{kMoveDoubleClick}));
    EXPECT_EQ(PileText(P(4)), "7S 6H");
    EXPECT_EQ(PileText(P(2)), "4D");
    // Two records follow the double-click: the move and the turn-up of 4D. A single Undo call is
    // expected to restore the face-down 4D as well.
    EXPECT_EQ(gUndoManager.fCount, 2);
    gUndoManager.Undo();
    EXPECT_EQ(PileText(P(2)), "(4D) 7S 6H");
}

TEST_F(MovesTest, AMoveIntoAFullPileIsTakenBack) {
    game.accepts = {5};
    std::string full;
    for (int i = 0; i < 20; i++)
        full += i ? " 2C" : "2C";
    Set(5, full);
    Set(2, "7S");
    Drop(2, 5);
    EXPECT_EQ(PileText(P(2)), "7S");
    EXPECT_EQ(P(5)->GetNumberOfCards(), 20);
    EXPECT_EQ(gUndoManager.fCount, 0);
}

// A game may accept a card onto a pile that has no room left: the engine
// takes the move back, and neither autoplay counts it as a move (it would
// sweep for ever) nor does the double-click answer that a card moved.
TEST_F(MovesTest, AMoveRefusedForLackOfRoomIsNoMove) {
    std::string full;
    for (int i = 0; i < 20; i++)
        full += i ? " 2C" : "2C";
    game.accepts = {7};
    game.safe = true;
    // questionLimit is set well above the bound of 100 checked below, so a sweep that never ends
    // shows up as a failed count.
    game.questionLimit = 1000;
    gAutoPlayUpOn = 1;
    // Each entry pairs a trace label with one way to start a sweep, and the loop rebuilds the same
    // full pile 7 and AS before each.
    const std::pair<const char *, void (*)(CGame &)> autoplays[] = {
        {"SmartAutoPlay", [](CGame &g) { g.SmartAutoPlay(); }},
        {"AutoPlay", [](CGame &g) { g.AutoPlay(); }},
        {"DoubleClick", [](CGame &g) { EXPECT_FALSE(g.DoubleClick(2, 1)); }},
    };
    for (const auto &a : autoplays) {
        SCOPED_TRACE(a.first);
        Set(7, full);
        Set(2, "AS");
        // Reset for each sweep so the bound of 100 applies to that sweep alone.
        game.questions = 0;
        a.second(game);
        EXPECT_LT(game.questions, 100) << "the sweep ends";
        EXPECT_EQ(PileText(P(2)), "AS");
        EXPECT_EQ(P(7)->GetNumberOfCards(), 20);
        EXPECT_EQ(gUndoManager.fCount, 0);
    }
}

// A run dropped back on its own pile is no move: an undo record of it would
// turn the top card over when taken back.
TEST_F(MovesTest, ARunOntoItsOwnPileGoesBack) {
    Set(2, "(4D) 7S 6H");
    gMovedACard = 0;
    WEXRect r;
    P(2)->GetCardRect(2, &r);
    // Pile 2's run from card 2 is dropped onto pile 2 itself.
    game.MoveSequenceOfCards(gVelocity, &r, 2, 2, 2, kMoveDropped);
    EXPECT_EQ(PileText(P(2)), "(4D) 7S 6H");
    EXPECT_EQ(gUndoManager.fCount, 0);
    EXPECT_EQ(gMovedACard, 0);
    // With no record to take back, Undo must leave the pile as it is.
    gUndoManager.Undo();
    EXPECT_EQ(PileText(P(2)), "(4D) 7S 6H");
}

TEST_F(MovesTest, FlipPileReversesAndTurnsEveryCard) {
    Set(5, "3S 4H 5D");
    // Pile 5's three face-up cards go onto pile 1 in reverse order, all face down.
    game.FlipPile(5, 1);
    EXPECT_EQ(PileText(P(1)), "(5D) (4H) (3S)");
    EXPECT_EQ(PileText(P(5)), "");
    ASSERT_EQ(gUndoManager.fCount, 1);
    // The one record holds -5 in fFrom, not 5, and Undo gives back pile 5's order and faces.
    EXPECT_EQ(gUndoManager.fRecords[1].fFrom, -5);
    EXPECT_EQ(gMovedACard, 0);
    gUndoManager.Undo();
    EXPECT_EQ(PileText(P(5)), "3S 4H 5D");
}

TEST_F(MovesTest, DeckTurnsRecordOneUserMoveAndForcedOnes) {
    game.fCardsPerTurn = 3;
    // The deck's top card is 5C, so a turn of three lays 5C, 4C and 3C on pile 5 face up.
    Set(1, "(2C) (3C) (4C) (5C)");
    game.FlipDeck(0);
    EXPECT_EQ(PileText(P(5)), "5C 4C 3C");
    // One turn makes three records: record 1 is the user's move and record 3 is forced.
    EXPECT_EQ(gUndoManager.fCount, 3);
    EXPECT_FALSE(gUndoManager.IsThisAForceMove(1));
    EXPECT_TRUE(gUndoManager.IsThisAForceMove(3));
    game.FlipDeck(0);
    // The second turn finds a single card and moves only that one.
    EXPECT_EQ(PileText(P(5)), "5C 4C 3C 2C") << "only what is there";
    game.fDealToPile = 0;
    game.FlipDeck(1);
    EXPECT_EQ(gUndoManager.fCount, 4);
}

TEST_F(MovesTest, HitTests) {
    Set(2, "3C 5H");
    short pile, card;
    // At(2, 2) is a point on pile 2's second card.
    game.WhereIsPoint(At(2, 2), &pile, &card);
    EXPECT_EQ(pile, 2);
    EXPECT_EQ(card, 2);
    WEXPoint nowhere;
    nowhere.Set(630, 395);
    // A point that hits no pile answers pile 0 and card -1. A rect that hits nothing, further
    // down, answers pile -1.
    game.WhereIsPoint(nowhere, &pile, &card);
    EXPECT_EQ(pile, 0);
    EXPECT_EQ(card, -1);
    // Pile 3 laid over pile 2: the higher pile claims the point.
    WEXRect r;
    P(2)->GetCardRect(1, &r);
    // Pile 3 is laid out at pile 2's first place with a fan of 16 down and capacity 20, so the two
    // piles overlap.
    P(3)->SetPileRects(&r, 0, 16, 20, 0);
    Set(3, "9D");
    game.WhereIsPoint(At(2, 1), &pile, &card);
    EXPECT_EQ(pile, 3);
    // Equal overlaps: the lower pile wins.
    WEXRect both;
    P(2)->GetCardRect(2, &both);
    P(3)->GetCardRect(1, &r);
    game.WhereIsRect(r, &pile, &card);
    EXPECT_EQ(pile, 3);
    Set(2, "3C");
    // With 5H gone, pile 2 overlaps r exactly as much as pile 3 does, and the lower pile, 2, is
    // answered with card 1.
    game.WhereIsRect(r, &pile, &card);
    EXPECT_EQ(pile, 2);
    EXPECT_EQ(card, 1);
    WEXRect away(600, 380, 610, 390);
    game.WhereIsRect(away, &pile, &card);
    EXPECT_EQ(pile, -1);
    // WhereIsCard takes a value and a suit: 9D is found at pile 3, card 1, and a king of suit 4 is
    // not on the table, which answers pile 0.
    game.WhereIsCard(9, 3, &pile, &card);
    EXPECT_EQ(pile, 3);
    EXPECT_EQ(card, 1);
    game.WhereIsCard(13, 4, &pile, &card);
    EXPECT_EQ(pile, 0);
}

TEST_F(MovesTest, AutoplayAndDoubleClick) {
    game.accepts = {6, 7};
    game.safe = true;
    Set(2, "AS");
    gAutoPlayUpOn = 0;
    // With gAutoPlayUpOn off, SmartAutoPlay must move nothing even though a foundation accepts the
    // card.
    game.SmartAutoPlay();
    EXPECT_EQ(PileText(P(2)), "AS") << "off: nothing";
    gAutoPlayUpOn = 1;
    game.safe = false;
    game.SmartAutoPlay();
    EXPECT_EQ(PileText(P(2)), "AS") << "nothing is safe";
    game.safe = true;
    game.SmartAutoPlay();
    // When both accepting foundations, 6 and 7, could take the ace, the sweep picks 7.
    EXPECT_EQ(PileText(P(7)), "AS") << "the higher foundation";
    // A double-click takes the lower foundation; the menu autoplay moves a covered card with its run.
    gAutoPlayUpOn = 0;
    Set(3, "2D");
    EXPECT_TRUE(game.DoubleClick(3, 1));
    EXPECT_EQ(PileText(P(6)), "2D");
    game.accepts = {};
    Set(4, "9C");
    // A snapshot of every pile, so a refused double-click can be shown to change nothing anywhere.
    const std::string before = TableText(game);
    EXPECT_FALSE(game.DoubleClick(4, 1));
    EXPECT_EQ(TableText(game), before);
    game.accepts = {7};
    Set(4, "3H 9C");
    // AutoPlay runs with gAutoPlayUpOn at 0 and still moves the covered 3H together with 9C above
    // it.
    game.AutoPlay();
    EXPECT_EQ(PileText(P(7)), "AS 3H 9C");
}

}  // namespace
