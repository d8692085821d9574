/*
 * Tests Klondike through a subclass that counts autoplay runs, using the GameTest fixture. The
 * tests cover piles placed at each window size, the deal, the game registry, the move and autoplay
 * rules, and deck turns with their undo records. They also cover cheats, redeals, clicks that do
 * nothing, and a long scripted game that is undone and redone. Most tests deal a seeded game,
 * rebuild piles with ClearTable and SetPile, call the game, and then compare TableText, PileText
 * or Count. The window size is a global that SetSizeGlobals reads, so each layout check sets
 * gWindowSize and calls it before building or adjusting the game.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/CFoundation.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/DragState.h"
#include "engine/EngineGlobals.h"
#include "games/CKlondike.h"
#include "games/GameTable.h"
#include "platform/WEXApp.h"
#include "rendering/DrawingCommands.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "tests/engine/EngineTestSettings.h"
#include "tests/games/GameTest.h"
#include "tests/engine/TableText.h"
#include "tests/support/rendering/RecordingView.h"

namespace {

// Counts the autoplay runs that reach the engine.
class CountingKlondike : public CKlondike {
public:
    // Counts each call, then runs the real autoplay, so tests can tell whether a deck turn or a
    // redo started autoplay.
    void SmartAutoPlay() override {
        autoPlays++;
        CKlondike::SmartAutoPlay();
    }
    // Tests set this to 0 just before the action they measure.
    int autoPlays = 0;
};

using KlondikeTest = GameTest<CountingKlondike>;

// Expected {left, top} of card 1 of the deck (pile 1), the waste (pile 9), tableau pile 2 and
// foundation 10 at one window size.
struct LayoutRow {
    short size;
    short deck[2], waste[2], tableau2[2], foundation10[2];
};

TEST_F(KlondikeTest, LayoutAtEveryWindowSize) {
    // The foundation column clears the top-right buttons: below them at size 1, left of them at size 2.
    const LayoutRow rows[] = {
        {1, {7, 196}, {67, 196}, {117, 10}, {432, 57}},    {2, {9, 204}, {79, 204}, {147, 13}, {526, 34}},
        {3, {9, 264}, {79, 264}, {135, 102}, {214, 17}},   {4, {11, 340}, {89, 340}, {189, 120}, {280, 20}},
        {5, {14, 425}, {108, 425}, {233, 150}, {348, 25}}, {6, {18, 490}, {130, 490}, {275, 187}, {417, 31}},
        {7, {21, 550}, {151, 550}, {337, 224}, {506, 37}},
    };
    // Each size gets a freshly built game after SetSizeGlobals. gGame points at it only while it
    // lives and is cleared before k goes out of scope.
    for (const LayoutRow &row : rows) {
        gWindowSize = row.size;
        SetSizeGlobals();
        CKlondike k;
        gGame = &k;
        k.ITheGame(0);
        // Returns left and top as a vector so that a failed EXPECT_EQ prints both numbers.
        auto corner = [&k](short p) {
            WEXRect r;
            k.Pile(p)->GetCardRect(1, &r);
            return std::vector<short>{r.left, r.top};
        };
        SCOPED_TRACE(row.size);
        EXPECT_EQ(corner(1), (std::vector<short>{row.deck[0], row.deck[1]}));
        EXPECT_EQ(corner(9), (std::vector<short>{row.waste[0], row.waste[1]}));
        EXPECT_EQ(corner(2), (std::vector<short>{row.tableau2[0], row.tableau2[1]}));
        EXPECT_EQ(corner(10), (std::vector<short>{row.foundation10[0], row.foundation10[1]}));
        // Tableau piles go across; foundations go down on the small tables, across on the others.
        EXPECT_EQ(corner(8)[0], row.tableau2[0] + 6 * (gCardWidth + 5));
        // Foundation 13 is three steps from foundation 10. At size 3 it lies across: left = 214 +
        // 3 * (gCardWidth + 5), top = 17.
        if (row.size <= 2)
            EXPECT_EQ(corner(13),
                      (std::vector<short>{row.foundation10[0], short(row.foundation10[1] + 3 * (gCardHeight + 5))}));
        else
            EXPECT_EQ(corner(13),
                      (std::vector<short>{short(row.foundation10[0] + 3 * (gCardWidth + 5)), row.foundation10[1]}));
        gGame = nullptr;
    }
}

// Only the layout changes here, not the deal, so TableText must match across AdjustLayout. The new
// corner 214 equals the size-3 row of the table above.
TEST_F(KlondikeTest, ASizeChangeMovesThePilesAndKeepsEveryCard) {
    gWindowSize = 2;
    SetSizeGlobals();
    Deal(77);
    const std::string before = TableText(game);
    gWindowSize = 3;
    SetSizeGlobals();
    game.AdjustLayout(0);
    EXPECT_EQ(TableText(game), before);
    WEXRect f10, f11;
    game.Pile(10)->GetCardRect(1, &f10);
    game.Pile(11)->GetCardRect(1, &f11);
    EXPECT_EQ(f10.left, 214);
    EXPECT_EQ(f11.top, f10.top);  // a row at the top now
}

// Piles 2 to 8 hold 1 to 7 cards, 28 in all, and the deck holds 24, making 52. The set of
// value/suit strings proves the 52 are all different.
TEST_F(KlondikeTest, DealIsATriangleWithTheTopCardsUp) {
    Deal(4242);
    std::set<std::string> seen;
    for (short p = 2; p <= 8; p++) {
        ASSERT_EQ(Count(p), p - 1);
        for (short i = 1; i < p; i++)
            EXPECT_EQ(game.Pile(p)->Place(i)->fFaceUp, i == p - 1 ? 1 : 0);
    }
    EXPECT_EQ(Count(1), 24);
    EXPECT_EQ(Count(9), 0);
    for (short p = 10; p <= 13; p++)
        EXPECT_EQ(Count(p), 0);
    // Collects value and suit from every pile that holds cards after the deal; the waste and
    // foundations are empty.
    for (short p = 1; p <= 8; p++)
        for (short i = 1; i <= Count(p); i++) {
            short v, s;
            game.Pile(p)->GetCardInfo(i, &v, &s);
            seen.insert(std::to_string(v) + "/" + std::to_string(s));
        }
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_EQ(game.fCheatDialogID, 11112);
    EXPECT_EQ(game.fFlashEmptyDeck, 1);
    EXPECT_EQ(game.fWinningScore, 52);
}

// MakeGameByName returns a new game that the caller deletes, and nullptr for a name not in the
// table. FindGameByName gives the table entry whose id indexes kGameTable.
TEST_F(KlondikeTest, TheRegistryMakesKlondikeByItsMenuName) {
    CGame *made = MakeGameByName("Klondike");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<CKlondike *>(made), nullptr);
    delete made;
    EXPECT_EQ(MakeGameByName("Klondikes"), nullptr);
    ASSERT_NE(FindGameByName("Yukon"), nullptr);
    EXPECT_STREQ(kGameTable[FindGameByName("Yukon")->id].name, "Yukon");
    // Each entry's id must equal its index, which the Yukon lookup above relies on.
    for (short id = 0; id < kGameCount; id++)
        EXPECT_EQ(kGameTable[id].id, id);
}

// One move check. Cards in parentheses are face down, fromCard is a 1-based place in pile 2, and
// legal is the expected answer of ValidMove.
struct MoveCase {
    const char *what;
    const char *from;  // cards of pile 2
    short fromCard;
    short toPile;
    const char *to;  // cards of the target
    bool legal;
};

TEST_F(KlondikeTest, MoveRules) {
    Deal(1);
    const MoveCase cases[] = {
        {"king to an empty pile", "(3D) KS", 2, 3, "", true},
        {"queen to an empty pile", "(3D) QS", 2, 3, "", false},
        {"red six on black seven", "6H", 1, 3, "(2C) 7S", true},
        {"red six on red seven", "6H", 1, 3, "7D", false},
        {"five on seven", "5H", 1, 3, "7S", false},
        {"run on a nine", "(2C) 8S 7H 6C", 2, 3, "9D", true},
        {"run with a wrong colour", "(2C) 8S 7H 6D", 2, 3, "9D", false},
        {"run with a gap", "(2C) 8S 7H 5C", 2, 3, "9D", false},
        {"face-down card", "(8S) 7H", 1, 3, "9D", false},
        {"onto a covered card", "6H", 1, 3, "7S 3C", false},
        {"ace to its foundation", "AS", 1, 10, "", true},
        {"ace to another suit's foundation", "AH", 1, 10, "", false},
        {"two on its ace", "2S", 1, 10, "AS", true},
        {"three on the ace", "3S", 1, 10, "AS", false},
        {"covered card to a foundation", "AS 5D", 1, 10, "", false},
        {"to the waste", "5D", 1, 9, "", false},
        {"to the deck", "5D", 1, 1, "", false},
    };
    // The table is cleared for each case so no cards stay from the previous case. The target place
    // passed is the pile's current top, 0 when it is empty.
    for (const MoveCase &c : cases) {
        ClearTable();
        SetPile(2, c.from);
        SetPile(c.toPile, c.to);
        EXPECT_EQ(game.ValidMove(2, c.fromCard, c.toPile, Count(c.toPile)), c.legal) << c.what;
    }
    ClearTable();
    SetPile(10, "AS 2S");
    SetPile(3, "3D");
    EXPECT_FALSE(game.ValidMove(10, 2, 3, 1)) << "cards never leave a foundation";
    SetPile(9, "QS 6H");
    SetPile(4, "7S");
    EXPECT_TRUE(game.ValidMove(9, 2, 4, 1)) << "waste top to the tableau";
}

// IsMoveSafe(pile, card) decides whether autoplay may send that card to a foundation.
TEST_F(KlondikeTest, AutoplaySafety) {
    Deal(1);
    ClearTable();
    SetPile(1, "(5C)");
    SetPile(9, "AH");
    SetPile(2, "2D");
    SetPile(3, "3D");
    // The deck still holds one face-down card, so the waste ace is refused.
    EXPECT_FALSE(game.IsMoveSafe(9, 1)) << "never from the waste while the deck has cards";
    EXPECT_TRUE(game.IsMoveSafe(2, 1)) << "a two always";
    EXPECT_FALSE(game.IsMoveSafe(3, 1)) << "a three over empty foundations";
    SetPile(1, "");
    EXPECT_TRUE(game.IsMoveSafe(9, 1));
    // Lowest foundation top is 3 (spades), so cards up to 5 are safe: 5S is, 6D is not.
    SetPile(10, "AS 2S 3S");
    SetPile(11, "AC 2C 3C 4C 5C");
    SetPile(12, "AD 2D 3D 4D");
    SetPile(13, "AH 2H 3H 4H 5H 6H");
    SetPile(2, "5S");
    SetPile(3, "6D");
    EXPECT_TRUE(game.IsMoveSafe(2, 1)) << "lowest top 3: up to 5";
    EXPECT_FALSE(game.IsMoveSafe(3, 1));
}

// One turn moves three cards and writes three undo records. Only the first is unforced, so one
// Undo rolls back all three together.
TEST_F(KlondikeTest, AThreeCardTurnIsOneUndoAndAutoplayRunsOnceAfterIt) {
    Deal(9);
    gAutoPlayUpOn = 1;
    game.autoPlays = 0;
    const std::string before = TableText(game);
    const std::string deck = PileText(game.Pile(1));
    game.FlipDeck(0);
    EXPECT_EQ(Count(1), 21);
    EXPECT_EQ(Count(9), 3);
    for (short i = 1; i <= 3; i++)
        EXPECT_TRUE(game.Pile(9)->Place(i)->fFaceUp);
    EXPECT_EQ(game.autoPlays, 1);
    ASSERT_EQ(gUndoManager.fCount, 3);
    EXPECT_FALSE(gUndoManager.IsThisAForceMove(1));
    EXPECT_TRUE(gUndoManager.IsThisAForceMove(2));
    EXPECT_TRUE(gUndoManager.IsThisAForceMove(3));
    gUndoManager.Undo();
    EXPECT_EQ(TableText(game), before);
    EXPECT_EQ(PileText(game.Pile(1)), deck);
    EXPECT_EQ(gUndoManager.fPosition, 0);
    EXPECT_EQ(gCanDoRedo, 1);
    game.autoPlays = 0;
    gUndoManager.Redo();
    EXPECT_EQ(Count(9), 3);
    EXPECT_EQ(game.autoPlays, 0) << "a redo never starts autoplay";
}

// With two cards left both are turned, and the deck's top card 9H lands first under 4S.
TEST_F(KlondikeTest, TwoCardsLeftTurnBothButACheatTurnsOne) {
    Deal(9);
    SetPile(1, "(4S) (9H)");
    SetPile(9, "");
    game.FlipDeck(0);
    EXPECT_EQ(PileText(game.Pile(9)), "9H 4S");
    EXPECT_EQ(Count(1), 0);

    SetPile(1, "(4S) (9H)");
    SetPile(9, "");
    game.FlipDeck(0);
    gUndoManager.Undo();  // something to undo before the cheat
    SetPile(9, "");
    SetPile(1, "(4S) (9H)");
    // Adds a record so the cheat has history to erase; fCount 0 afterwards shows the cheat cleared
    // it.
    gUndoManager.AddMove(2, 1, 3, 1, false);
    game.fCheated = 0;
    game.fCheatCount = 0;
    gCheatMode = 1;
    // Clicking deck card 2 in cheat mode turns one card, not fCardsPerTurn. Cheat mode ends after
    // one use.
    game.CheatClick(PointOn(1, 2));
    EXPECT_EQ(PileText(game.Pile(9)), "9H");
    EXPECT_EQ(Count(1), 1);
    EXPECT_EQ(game.fCheated, 1);
    EXPECT_EQ(game.fCheatCount, 1);
    EXPECT_EQ(game.fCardsPerTurn, 3);
    EXPECT_EQ(gUndoManager.fCount, 0) << "no undo reaches back across a cheat";
    EXPECT_EQ(gMovedACard, 1);
    EXPECT_EQ(gCheatMode, 0);

    // With one card left the deck cheat is the base cheat, which refuses a deck of one.
    gCheatMode = 1;
    // The refused cheat changes no count, but cheat mode still ends.
    game.CheatClick(PointOn(1, 1));
    EXPECT_EQ(game.fCheatCount, 1);
    EXPECT_EQ(Count(1), 1);
    EXPECT_EQ(gCheatMode, 0);
}

// Records the waste after each turn of the first pass, so the second pass can be compared group by
// group.
TEST_F(KlondikeTest, ARedealTurnsTheWasteBackAndIsUndoable) {
    Deal(5);
    std::vector<std::string> firstPass;
    while (Count(1) > 0) {
        game.FlipDeck(0);
        firstPass.push_back(PileText(game.Pile(9)));
    }
    const std::string waste = PileText(game.Pile(9));
    const short records = gUndoManager.fCount;
    // Place 0 is the empty deck's spot. The redeal turns all 24 waste cards back face down as one
    // record whose fFrom is -9.
    game.Click(PointOn(1, 0));  // the empty deck: a redeal
    EXPECT_EQ(Count(9), 0);
    EXPECT_EQ(Count(1), 24);
    for (short i = 1; i <= 24; i++)
        EXPECT_FALSE(game.Pile(1)->Place(i)->fFaceUp);
    ASSERT_EQ(gUndoManager.fCount, records + 1);
    EXPECT_EQ(gUndoManager.fRecords[gUndoManager.fCount].fFrom, -9);
    // The next pass turns the same cards in the same groups.
    for (const std::string &expected : firstPass) {
        game.FlipDeck(0);
        EXPECT_EQ(PileText(game.Pile(9)), expected);
    }
    // Undoing the second pass and the redeal restores the full waste and an empty deck.
    while (gUndoManager.fPosition > records)
        gUndoManager.Undo();
    EXPECT_EQ(PileText(game.Pile(9)), waste);
    EXPECT_EQ(Count(1), 0);
}

// gStartPile and gStartCard are set only when a click starts a drag.
TEST_F(KlondikeTest, ClicksThatDoNothing) {
    Deal(3);
    gStartPile = 0;
    // A face-down card starts no drag.
    game.Click(PointOn(8, 1));
    EXPECT_EQ(gStartPile, 0);
    // The top card and a lower face-up card start their drags.
    game.Click(PointOn(8, 7));
    EXPECT_EQ(gStartPile, 8);
    EXPECT_EQ(gStartCard, 7);
    // An empty deck with an empty waste ignores clicks and the Space key.
    SetPile(1, "");
    SetPile(9, "");
    const std::string before = TableText(game);
    game.Click(PointOn(1, 0));
    game.FlipDeck(1);
    EXPECT_EQ(TableText(game), before);
    EXPECT_EQ(gUndoManager.fCount, 0);
}

// Calls the base autoplay directly, so the count is not touched. AS goes up and the 9S under it is
// turned up, while the waste ace waits because the deck has cards.
TEST_F(KlondikeTest, AutoplayNeverTakesFromTheWasteWhileTheDeckHasCards) {
    Deal(1);
    ClearTable();
    SetPile(1, "(5C) (6C)");
    SetPile(9, "AH");
    SetPile(2, "(9S) AS");
    gAutoPlayUpOn = 1;
    game.CKlondike::SmartAutoPlay();
    EXPECT_EQ(PileText(game.Pile(9)), "AH");
    EXPECT_EQ(PileText(game.Pile(10)), "AS");
    EXPECT_EQ(PileText(game.Pile(2)), "9S") << "the uncovered card is turned up";
}

// A scripted deal: the player's moves, deck turns through several redeals,
// forced turn-ups and autoplay; then every move is undone back to the deal
// and redone to the end, and the table matches the recorded state each time.
TEST_F(KlondikeTest, ScriptedDealUndoesToTheStartAndRedoesToTheEnd) {
    // states[i] and positions[i] hold the table and undo position after action i; index 0 is the
    // deal.
    Deal(20260101);
    gAutoPlayUpOn = 1;
    std::vector<std::string> states{TableText(game)};
    std::vector<short> positions{0};
    int redeals = 0, turnUps = 0;

    // One player action: a move that uncovers or lands something, else a deck turn.
    auto act = [&]() {
        // Scans piles 2 to 9 from the bottom card up. It makes the first valid move that makes
        // progress: one to a foundation, one that uncovers a face-down card, or taking the waste
        // top. Only if none exists does it click the deck's top card, where place 0 on an empty
        // deck is counted as a redeal.
        for (short p = 2; p <= 9; p++) {
            CPile *pile = game.Pile(p);
            for (short j = 1; j <= pile->GetNumberOfCards(); j++) {
                if (!pile->Place(j)->fFaceUp)
                    continue;
                short to = 0, toIdx = 0;
                if (!game.FindValidMove(p, j, &to, &toIdx))
                    continue;
                // Only moves that make progress: to a foundation, or uncovering a card.
                const bool progress =
                    to >= 10 || (j > 1 && !pile->Place(j - 1)->fFaceUp) || (p == 9 && j == pile->GetNumberOfCards());
                if (!progress)
                    continue;
                WEXRect r;
                pile->GetCardRect(j, &r);
                // The top card moves alone; any lower card moves with the run above it.
                if (j == pile->GetNumberOfCards())
                    game.MoveCard(gVelocity, &r, p, j, to, 0, 1);
                else
                    game.MoveSequenceOfCards(gVelocity, &r, p, j, to, 1);
                return;
            }
        }
        if (Count(1) == 0)
            redeals++;
        game.Click(PointOn(1, Count(1)));
    };
    // Ends after the third redeal, or after 400 actions if the game stalls.
    for (int step = 0; step < 400 && redeals < 3; step++) {
        act();
        states.push_back(TableText(game));
        positions.push_back(gUndoManager.fPosition);
    }
    // A record whose fFrom equals fTo and that is forced is a turn-up of an uncovered card.
    for (short k = 1; k <= gUndoManager.fCount; k++) {
        const CUndo &u = gUndoManager.fRecords[k];
        if (u.fFrom == u.fTo && u.fForced)
            turnUps++;
    }
    EXPECT_GE(redeals, 3);
    EXPECT_GT(turnUps, 0);

    // A refused drop: the card returns and nothing is recorded.
    const short count = gUndoManager.fCount;
    // Drops the first nonempty tableau's top card back on its own pile from 40 pixels away. The
    // table and the record count must not change.
    for (short p = 2; p <= 8; p++)
        if (Count(p) > 0) {
            WEXRect r;
            game.Pile(p)->GetCardRect(Count(p), &r);
            r.Offset(40, 40);
            game.MoveCard(gVelocity, &r, p, Count(p), p, 0, 0);
            break;
        }
    EXPECT_EQ(TableText(game), states.back());
    EXPECT_EQ(gUndoManager.fCount, count);

    // Actions that left the position unchanged wrote no record and are skipped. Each Undo must
    // land exactly on the previous action's position, so forced records undo with the move that
    // caused them.
    for (size_t i = states.size() - 1; i > 0; i--) {
        if (positions[i] == positions[i - 1])
            continue;  // an action that moved nothing
        gUndoManager.Undo();
        ASSERT_EQ(gUndoManager.fPosition, positions[i - 1]) << "undo at step " << i;
        ASSERT_EQ(TableText(game), states[i - 1]) << "undo at step " << i;
    }
    EXPECT_EQ(gCanDoUndo, 0);
    for (size_t i = 1; i < states.size(); i++) {
        if (positions[i] == positions[i - 1])
            continue;
        gUndoManager.Redo();
        ASSERT_EQ(gUndoManager.fPosition, positions[i]) << "redo at step " << i;
        ASSERT_EQ(TableText(game), states[i]) << "redo at step " << i;
    }
    EXPECT_EQ(gCanDoRedo, 0);
    // Undo and redo move fPosition only, so fCount stays at its value from before the undo pass.
    EXPECT_EQ(gUndoManager.fCount, count) << "undo and redo add no records";
}

}  // namespace
