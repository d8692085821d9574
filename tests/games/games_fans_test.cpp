// Baker's Dozen, Black Hole, Bristol, Calculation, Carpet and Alisa: their
// deals, move rules and own moves, and a won deal of each undone and
// redone. Alisa's own moves and the cheat clicks are tested in
// games_grid_and_cheats_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/CCardList.h"
#include "engine/CDeck.h"
#include "engine/CSavedGame.h"
#include "games/CAlisa.h"
#include "games/CBakersDozen.h"
#include "games/CBlackHole.h"
#include "games/CBristol.h"
#include "games/CCalculation.h"
#include "games/CCarpet.h"
#include "games/GameRules.h"
#include "tests/games/GameTest.h"

namespace {

// One expected deal per game: its menu name, the class that name must map to, the winning score,
// the cheat dialog ID and the table text after seed 19, with piles joined by " | ", the top card
// last and face-down cards in parentheses.
struct GoldenDeal {
    const char *game;
    const char *className;
    short winningScore, cheatDialog;
    const char *table;  // after the deal of seed 19
};

// Checked against a separate dealer written from the rules' deal order.
// clang-format off
const GoldenDeal kGolden[] = {
    {"Baker's Dozen", "CBakersDozen", 52, 11101, 
     " | 9S 9C 2C QD | AH 5D QH TC | JS 7D 7S 7H | 6D 6S JC 5S | 8C QS 9D 4C | JH QC TD 4H | KD 2S 6C 3C | KC 2D 2H 4S | TH 8D 3H 5H | 5C 8S AD AS | KS TS 9H 8H | KH JD 3D 4D | 3S 6H 7C AC |  |  |  | "},
    {"Black Hole", "CBlackHole", 52, 11102, 
     " | KC 7C 3C | 3H QD 4D | AC KH 4H | 9H QC 9D | QS QH JD | AD 9S 6H | 7S JC KS | 2H 2S JS | 8C 7H 2D | 3S 6D 8S | 8D 5S 5C | 5H 6S AH | JH 7D 8H | 4S TS 2C | TD TH 9C | 5D TC KD | 3D 4C 6C | AS"},
    {"Bristol", "CBristol", 52, 11103, 
     "(AC) (KH) (8H) (AS) (5H) (KC) (3C) (4H) (4C) (5S) (7H) (TC) (QD) (7C) (4D) (9H) (AD) (3H) (4S) (6C) (TD) (9D) (JC) (7S) (QH) (2C) (6H) (3D) | 9S TH 6S | AH 5C QS | JS TS QC | 6D JD KD | 8C 3S 2H | JH 9C 8D | 2S 5D 8S | 2D 7D KS |  |  |  |  |  |  | "},
    {"Calculation", "CCalculation", 52, 11104, 
     " | (7H) (6S) (8H) (5C) (3C) (KD) (QS) (6C) (7D) (AC) (8D) (TD) (5S) (JH) (KH) (TS) (AD) (9H) (8S) (5H) (AH) (8C) (4D) (2H) (7S) (9D) (2D) (QD) (3H) (5D) (TC) (JD) (4H) (4C) (JC) (JS) (3D) (QC) (7C) (9S) (9C) (6D) (KS) (KC) (QH) (6H) (2C) TH |  |  |  |  | AS | 2S | 3S | 4S"},
    {"Carpet", "CCarpet", 52, 11106, 
     "(7H) (3S) (8H) (3C) (KS) (QD) (9S) (4C) (6D) (JS) (7D) (9D) (2S) (JH) (KH) (7S) (QC) (9H) (5S) (5H) (KD) (6C) (3D) (2H) (4S) (8D) (KC) (JD) (3H) (4D) (8C) |  | TH | QS | 6H | QH | JC | TS | 5D | 7C | 6S | 5C | TC | 2D | 8S | 9C | 2C | 4H | TD |  | AS | AC | AD | AH"},
    {"Alisa", "CAlisa", 1, 11100, 
     " | QH | 7S | JC | 9D | TD | 6C | 4S | 3H | AD | 9H | 4D | 7C | QD | TC | 7H | 5S | 4C | 4H | 3C | KC | 5H | AS | 8H | KH | AC |  | "},
};
// clang-format on

TEST_F(NamedGameTest, GoldenDealsAndHeaders) {
    // Each game must be found by its name and map to its class, and seed 19 must reproduce the
    // text exactly. The deal itself leaves no undo record and no flashing empty deck.
    for (const GoldenDeal &g : kGolden) {
        SCOPED_TRACE(g.game);
        ASSERT_NE(FindGameByName(g.game), nullptr);
        EXPECT_STREQ(FindGameByName(g.game)->className, g.className);
        CGame &dealt = Deal(g.game, 19);
        EXPECT_EQ(TableText(dealt), g.table);
        EXPECT_EQ(dealt.fWinningScore, g.winningScore);
        EXPECT_EQ(dealt.fCheatDialogID, g.cheatDialog);
        EXPECT_EQ(dealt.fFlashEmptyDeck, 0);
        EXPECT_EQ(gUndoManager.fCount, 0);
    }
}

// Reading the record instead of dealing is shown by the seeds: the resumed game is begun with seed
// 1, not 19. So a table equal to the saved text can only have come from the record.
TEST_F(NamedGameTest, AResumedGameIsReadNotDealt) {
    // No game of these keeps state beyond its piles: a resume reads the
    // saved piles and deals nothing, so an empty record gives an empty
    // table, and a saved deal comes back as it was.
    for (const GoldenDeal &g : kGolden) {
        SCOPED_TRACE(g.game);
        CGame &dealt = Deal(g.game, 19);
        const std::string saved = TableText(dealt);
        // The first pass resumes from a freshly initialised record, and the second from the
        // seed-19 table saved into it.
        for (bool empty : {true, false}) {
            gSavedGame.ISavedGame();
            if (!empty)
                dealt.SaveGame();
            // A new game of the same kind stands for the resumed one. The fixture's game stays
            // untouched until gGame is pointed back at it below.
            CGame *resumed = MakeGameByName(g.game);
            BeginDeal(*resumed, 1);
            if (empty)
                for (short p = 1; p <= resumed->fNumPiles; p++)
                    EXPECT_EQ(resumed->Pile(p)->GetNumberOfCards(), 0) << "pile " << p;
            else
                EXPECT_EQ(TableText(*resumed), saved);
            // The cheat dialog ID is set whether or not a record was read.
            EXPECT_EQ(resumed->fCheatDialogID, g.cheatDialog);
            // gGame goes back to the fixture's game before the resumed game is deleted.
            gGame = game.get();
            delete resumed;
        }
    }
}

// Piles 2 to 14 are Baker's Dozen's thirteen fans of four, and value 13 is a king. Each adjacent
// pair is checked: a pile such as "KD 2S 6C 3C" passes, and "2S KD 6C 3C" would fail at i = 2.
TEST_F(NamedGameTest, DealsByTheRules) {
    // Baker's Dozen: no king lies on a card that is not a king.
    for (unsigned seed = 1; seed <= 30; seed++) {
        Deal("Baker's Dozen", seed);
        for (short p = 2; p <= 14; p++)
            for (short i = 2; i <= 4; i++) {
                short below, above, suit;
                Pile(p)->GetCardInfo(static_cast<short>(i - 1), &below, &suit);
                Pile(p)->GetCardInfo(i, &above, &suit);
                EXPECT_FALSE(above == 13 && below != 13) << "seed " << seed << " pile " << p;
            }
    }
    // Scores at the deal: cards on the foundations, or Alisa's cards on the grid.
    const std::pair<const char *, short> scores[] = {{"Baker's Dozen", 0}, {"Black Hole", 1}, {"Bristol", 0},
                                                     {"Calculation", 4},   {"Carpet", 4},     {"Alisa", 25}};
    // Each count comes from seed 5. Black Hole's 1 is the ace dealt into the hole. Calculation's 4
    // is its foundation base cards ace to four. Carpet's 4 is its four aces. Alisa's 25 is a full
    // five-by-five grid.
    for (const auto &s : scores)
        EXPECT_EQ(Deal(s.first, 5).Score(), s.second) << s.first;
    // The last Deal above was Alisa, so game is the Alisa game here. A lower score beats a higher
    // one.
    EXPECT_TRUE(game->IsScoreBetter(3, 4)) << "Alisa: fewer cards left is better";
    EXPECT_FALSE(game->IsScoreBetter(4, 3));
}

// A table laid by hand and one move to judge. fromCard is the card's index in its pile, counted
// from the bottom starting at 1, and 0 means no card (an empty pile). legal is the answer
// ValidMove must give.
struct MoveCase {
    const char *what;
    std::vector<std::pair<short, const char *>> piles;  // every other pile empty
    short from, fromCard, to;
    bool legal;
};

// A game's name and the move cases judged on it, each on its own freshly cleared table.
struct GameMoves {
    const char *game;
    std::vector<MoveCase> cases;
};

TEST_F(NamedGameTest, MoveRules) {
    // Pile numbers differ per game. Baker's Dozen has fans 2 to 14 and suit foundations 15 to 18.
    // Black Hole's hole is 19. Bristol has reserves 10 to 12 and a foundation at 16. Calculation
    // has stock 2, wastes 3 to 6 and foundations 7 to 10 climbing by 1 to 4. Carpet has waste 2,
    // cells 3 to 20 and foundations 21 to 24. Alisa has a five-wide grid on 2 to 26 and a discard
    // pile on 28. In Calculation the twos climb by two and wrap past the king: after the queen, 12
    // + 2 = 14 gives an ace.
    const GameMoves games[] = {
        {"Baker's Dozen",
         {{"seven on any eight", {{2, "7H"}, {3, "8S"}}, 2, 1, 3, true},
          {"seven on a nine", {{2, "7H"}, {3, "9S"}}, 2, 1, 3, false},
          {"nothing onto an empty pile", {{2, "KH"}}, 2, 1, 3, false},
          {"a covered card", {{2, "7H 2C"}, {3, "8S"}}, 2, 1, 3, false},
          {"ace to its suit", {{2, "AD"}}, 2, 1, 17, true},
          {"ace to another suit", {{2, "AD"}}, 2, 1, 15, false},
          {"two on its ace", {{2, "2D"}, {17, "AD"}}, 2, 1, 17, true},
          {"two on another ace", {{2, "2C"}, {17, "AD"}}, 2, 1, 17, false},
          {"nothing out of a foundation", {{15, "AS"}, {3, "2D"}}, 15, 1, 3, false},
          {"nothing to the deck", {{2, "7H"}}, 2, 1, 1, false},
          {"no card from an empty pile onto an ace", {{3, "AS"}}, 2, 0, 3, false}}},
        {"Black Hole",
         {{"two on the ace", {{19, "AS"}, {2, "2H"}}, 2, 1, 19, true},
          {"king on the ace", {{19, "AS"}, {2, "KD"}}, 2, 1, 19, true},
          {"three on the ace", {{19, "AS"}, {2, "3S"}}, 2, 1, 19, false},
          {"ace on a king", {{19, "AS KC"}, {2, "AH"}}, 2, 1, 19, true},
          {"queen on a king", {{19, "AS KC"}, {2, "QH"}}, 2, 1, 19, true},
          {"a covered card", {{19, "AS"}, {2, "2H 9C"}}, 2, 1, 19, false},
          {"onto a fan", {{2, "2H"}, {3, "3C"}}, 2, 1, 3, false},
          {"onto an empty fan", {{2, "2H"}}, 2, 1, 3, false},
          {"no card from an empty fan onto the ace", {{19, "AS"}}, 2, 0, 19, false}}},
        {"Bristol",
         {{"six on any seven", {{2, "6D"}, {3, "7C"}}, 2, 1, 3, true},
          {"reserve to a fan", {{10, "6D"}, {3, "7C"}}, 10, 1, 3, true},
          {"onto a reserve", {{2, "6D"}, {10, "7C"}}, 2, 1, 10, false},
          {"onto an empty fan", {{2, "KD"}}, 2, 1, 3, false},
          {"a covered reserve card", {{10, "6D 2S"}, {3, "7C"}}, 10, 1, 3, false},
          {"ace from a reserve", {{12, "AH"}}, 12, 1, 16, true},
          {"two of another suit on an ace", {{2, "2S"}, {16, "AH"}}, 2, 1, 16, false},
          {"two on its ace", {{2, "2H"}, {16, "AH"}}, 2, 1, 16, true},
          {"from the deck", {{1, "6D"}, {3, "7C"}}, 1, 1, 3, false},
          {"no card from an empty fan onto an ace", {{3, "AS"}}, 2, 0, 3, false}}},
        {"Calculation",
         {{"stock to any waste", {{2, "(5C) KH"}}, 2, 2, 5, true},
          {"stock onto a waste card", {{2, "KH"}, {3, "QS 2D"}}, 2, 1, 3, true},
          {"waste to waste", {{3, "KH"}}, 3, 1, 4, false},
          {"a covered waste card", {{3, "2C 9D"}, {7, "AS"}}, 3, 1, 7, false},
          {"two on the ace's foundation", {{3, "2C"}, {7, "AS"}}, 3, 1, 7, true},
          {"six on the four's foundation", {{2, "6D"}, {8, "2S 4H"}}, 2, 1, 8, true},
          {"five on the four's foundation", {{2, "5D"}, {8, "2S 4H"}}, 2, 1, 8, false},
          {"past the king: ace after queen on the twos", {{2, "AD"}, {8, "2S 4H 6C 8D TH QC"}}, 2, 1, 8, true},
          {"two after queen on the twos", {{2, "2D"}, {8, "2S 4H 6C 8D TH QC"}}, 2, 1, 8, false},
          {"ace after jack on the threes", {{2, "AD"}, {9, "3S 6H 9C QD 2C 5S 8D JS"}}, 2, 1, 9, true},
          {"king as the thirteenth card", {{2, "KD"}, {7, "AS 2S 3S 4S 5S 6S 7S 8S 9S TS JS QS"}}, 2, 1, 7, true},
          {"king too early", {{2, "KD"}, {7, "AS 2S 3S 4S 5S 6S 7S 8S 9S TS JS"}}, 2, 1, 7, false},
          {"a full foundation", {{2, "AD"}, {7, "AS 2S 3S 4S 5S 6S 7S 8S 9S TS JS QS KS"}}, 2, 1, 7, false},
          {"nothing onto the stock", {{3, "KH"}, {2, "QS"}}, 3, 1, 2, false}}},
        {"Carpet",
         {{"waste to an empty cell", {{2, "9D"}}, 2, 1, 20, true},
          {"waste onto a full cell", {{2, "9D"}, {20, "3C"}}, 2, 1, 20, false},
          {"cell to an empty cell", {{3, "9D"}}, 3, 1, 20, false},
          {"cell up its suit", {{3, "2C"}, {22, "AC"}}, 3, 1, 22, true},
          {"waste up its suit", {{2, "(4S) 2C"}, {22, "AC"}}, 2, 2, 22, true},
          {"another suit", {{3, "2C"}, {21, "AS"}}, 3, 1, 21, false},
          {"a gap in value", {{3, "3C"}, {22, "AC"}}, 3, 1, 22, false},
          {"a covered waste card", {{2, "2C 9D"}, {22, "AC"}}, 2, 1, 22, false},
          {"nothing onto the waste", {{3, "9D"}}, 3, 1, 2, false}}},
        {"Alisa",
         {{"same suit in the row", {{2, "3H"}, {6, "JH"}}, 2, 1, 6, true},
          {"same value in the column", {{2, "3H"}, {22, "3C"}}, 2, 1, 22, true},
          {"neither suit nor value", {{2, "3H"}, {3, "4C"}}, 2, 1, 3, false},
          {"another row and column", {{2, "3H"}, {8, "3C"}}, 2, 1, 8, false},
          {"row 1 ends at its fifth cell", {{6, "3H"}, {7, "3C"}}, 6, 1, 7, false},
          {"onto an empty cell", {{2, "3H"}}, 2, 1, 3, false},
          {"onto itself", {{2, "3H"}}, 2, 1, 2, false},
          {"onto the discard pile", {{2, "3H"}, {28, "3C"}}, 2, 1, 28, false},
          {"from the discard pile", {{28, "3C"}, {2, "3H"}}, 28, 1, 2, false}}},
    };
    // Each game is dealt once, with seed 1, so that game holds that kind of game. Each case then
    // clears the table and lays only its own piles.
    for (const GameMoves &g : games) {
        Deal(g.game, 1);
        for (const MoveCase &c : g.cases) {
            ClearTable();
            for (const auto &pile : c.piles)
                SetPile(pile.first, pile.second);
            // The target's card count is passed as its index, so a move always lands on top of the
            // target pile.
            EXPECT_EQ(game->ValidMove(c.from, c.fromCard, c.to, Count(c.to)), c.legal) << g.game << ": " << c.what;
        }
    }
}

// Pile 1 is Bristol's deck. Clicking its top card deals one card to each of reserves 10, 11 and 12
// as a single undoable step.
TEST_F(NamedGameTest, ABristolDeckTurnFeedsTheReservesAndIsOneUndo) {
    Deal("Bristol", 7);
    // The top card is last, so QD goes to reserve 10, 2C to 11 and 9H to 12, which leaves 4S in
    // the deck.
    SetPile(1, "(4S) (9H) (2C) (QD)");
    const std::string before = TableText(*game);
    game->Click(PointOn(1, 4));
    EXPECT_EQ(PileText(Pile(10)), "QD");
    EXPECT_EQ(PileText(Pile(11)), "2C");
    EXPECT_EQ(PileText(Pile(12)), "9H");
    EXPECT_EQ(PileText(Pile(1)), "(4S)");
    // The turn's first record is not marked as a forced move.
    EXPECT_FALSE(gUndoManager.IsThisAForceMove(1));
    gUndoManager.Undo();
    EXPECT_EQ(TableText(*game), before) << "one undo takes back the whole turn";
    gUndoManager.Redo();
    // With only 4S left, the flip feeds reserve 10 alone, and reserves 11 and 12 keep their cards.
    game->FlipDeck(0);  // one card left: one reserve fed
    EXPECT_EQ(PileText(Pile(10)), "QD 4S");
    EXPECT_EQ(PileText(Pile(11)), "2C");
    const std::string emptied = TableText(*game);
    // The record count is kept so the test can show that the empty-deck click and flip add no
    // records.
    const short records = gUndoManager.fCount;
    game->Click(PointOn(1, 0));
    game->FlipDeck(0);
    EXPECT_EQ(TableText(*game), emptied) << "an empty deck does nothing";
    EXPECT_EQ(gUndoManager.fCount, records);
}

// The deck's cards are dealt to reserves 10, 11 and 12 in order: AS, then 2S, then 5C.
TEST_F(NamedGameTest, BristolAutoplaysBetweenTheReserveCards) {
    Deal("Bristol", 7);
    ClearTable();
    SetPile(1, "(5C) (2S) (AS)");
    gAutoPlayUpOn = 1;
    game->FlipDeck(0);
    EXPECT_EQ(PileText(Pile(13)), "AS");
    EXPECT_EQ(PileText(Pile(11)), "2S") << "a two waits while other foundations are empty";
    // The ace went up before the two was dealt: its record lies between the turn's cards.
    ASSERT_EQ(gUndoManager.fCount, 4);
    EXPECT_EQ(gUndoManager.fRecords[2].fTo, 13);
    EXPECT_EQ(gUndoManager.fRecords[3].fTo, 11);
    EXPECT_EQ(gUndoManager.fRecords[4].fTo, 12);
    // A single undo takes back the deal and the ace's autoplay together, so the deck is whole
    // again and foundation 13 is empty.
    gUndoManager.Undo();
    EXPECT_EQ(PileText(Pile(1)), "(5C) (2S) (AS)");
    EXPECT_EQ(Count(13), 0);
}

// Seed 3 leaves 31 cards in Carpet's deck. Each click on the top card turns one card face up onto
// waste pile 2 until the deck is empty.
TEST_F(NamedGameTest, CarpetTurnsItsDeckOnceThrough) {
    Deal("Carpet", 3);
    EXPECT_EQ(Count(1), 31);
    while (Count(1) > 0)
        game->Click(PointOn(1, Count(1)));
    EXPECT_EQ(Count(2), 31) << "every card the deck held fits on the waste";
    for (short i = 1; i <= 31; i++)
        EXPECT_TRUE(Pile(2)->Place(i)->fFaceUp);
    const std::string turned = TableText(*game);
    // Neither clicking the empty deck nor flipping it brings the waste back, and no redeal is
    // left.
    game->Click(PointOn(1, 0));
    game->FlipDeck(0);
    EXPECT_EQ(TableText(*game), turned) << "no redeal";
    EXPECT_EQ(static_cast<CDeckWithLimitedRedeal *>(Pile(1))->fRedealsLeft, 0);
}

// Every foundation holds its ace. Cell 5 holds 4D and cell 6 holds 2C, and the deck's top card is
// 2D.
TEST_F(NamedGameTest, CarpetAutoplaysEveryCardThatFits) {
    Deal("Carpet", 3);
    ClearTable();
    SetPile(1, "(3D) (2D)");
    SetPile(21, "AS");
    SetPile(22, "AC");
    SetPile(23, "AD");
    SetPile(24, "AH");
    SetPile(5, "4D");
    SetPile(6, "2C");
    gAutoPlayUpOn = 1;
    // The first flip turns 2D, which goes up on AD. The second flip turns 3D, which goes up, and
    // then 4D follows from its cell.
    game->FlipDeck(0);
    EXPECT_EQ(PileText(Pile(23)), "AD 2D");
    EXPECT_EQ(PileText(Pile(22)), "AC 2C") << "a cell card goes up too";
    game->FlipDeck(0);
    EXPECT_EQ(PileText(Pile(23)), "AD 2D 3D 4D");
    EXPECT_EQ(Count(5), 0);
}

// The hole is pile 19, holding "AS 2H". Dropping 3D from pile 2 leaves 4S as the only top card one
// apart from the three.
TEST_F(NamedGameTest, BlackHoleAutoplaysOnlyTheSingleMove) {
    Deal("Black Hole", 2);
    ClearTable();
    gAutoPlayUpOn = 1;
    SetPile(19, "AS 2H");
    SetPile(2, "9C 3D");
    SetPile(3, "8C 4S");
    SetPile(4, "7H");
    Drop(2, 2, 19);
    // After the three only the four fits: it goes by itself, then nothing does.
    EXPECT_EQ(PileText(Pile(19)), "AS 2H 3D 4S");
    // With 5C on the hole, both 4H and 6D fit. Autoplay plays only when there is a single move, so
    // it plays neither.
    SetPile(19, "AS 2H 3D 4S 5C");
    SetPile(2, "4H");
    SetPile(3, "6D");
    gAutoPlayUpOn = 1;
    game->SmartAutoPlay();
    EXPECT_EQ(Count(19), 5) << "two moves on the table: autoplay waits";
}

// Foundations 7 to 10 start at A, 2, 3 and 4 and climb by 1, 2, 3 and 4. Stock 2's top card 2H is
// dropped on the ace's foundation.
TEST_F(NamedGameTest, CalculationHintsAndNeverAutoplays) {
    Deal("Calculation", 4);
    ClearTable();
    SetPile(7, "AS");
    SetPile(8, "2S");
    SetPile(9, "3S");
    SetPile(10, "4S");
    SetPile(2, "(9C) (5D) 2H");
    SetPile(3, "KD");
    gAutoPlayUpOn = 1;
    Drop(2, 3, 7);
    EXPECT_EQ(PileText(Pile(7)), "AS 2H");
    EXPECT_EQ(PileText(Pile(2)), "(9C) 5D") << "the next stock card is turned up";
    EXPECT_EQ(Count(8), 1) << "no autoplay after a move";
    // The hint list is emptied before HiliteAllMoves fills it, so the two entries counted below
    // are its own.
    gTheCardList.ICardList();
    SetPile(2, "(9C) 9D");
    SetPile(3, "3H");
    // The stock card 9D has only a waste pile as a target. The waste's 3H fits foundation 7, which
    // now shows A then 2.
    game->HiliteAllMoves();
    ASSERT_EQ(gTheCardList.fCount, 2);
    EXPECT_EQ(gTheCardList.fEntries[0].h, 2);
    EXPECT_EQ(gTheCardList.fKinds[0], 1) << "the stock card's target is a waste pile";
    EXPECT_EQ(gTheCardList.fEntries[1].h, 3);
    EXPECT_EQ(gTheCardList.fKinds[1], 10) << "the three fits the ace's foundation";
    gTheCardList.ICardList();
    // The menu's autoplay plays every fitting card, to the last foundation that takes it.
    SetPile(4, "4H");
    game->AutoPlay();
    EXPECT_EQ(PileText(Pile(7)), "AS 2H 3H");
    EXPECT_EQ(PileText(Pile(8)), "2S 4H");
}

// Each game is re-laid at window size 6 with the same cards, and its first fan's card width
// follows the new size.
TEST_F(NamedGameTest, ASizeChangeKeepsEveryCard) {
    for (const GoldenDeal &g : kGolden) {
        Deal(g.game, 11);
        const std::string before = TableText(*game);
        gWindowSize = 6;
        SetSizeGlobals();
        game->AdjustLayout(0);
        EXPECT_EQ(TableText(*game), before) << g.game;
        WEXRect r;
        Pile(2)->GetCardRect(1, &r);
        EXPECT_EQ(r.Width(), gCardWidth) << g.game;
        // The size goes back to 3 so the next game in the loop starts from the same size.
        gWindowSize = 3;
        SetSizeGlobals();
    }
}

// Alisa's won deal is run in games_grid_and_cheats_test.cpp. Each game's own search is passed to
// WinUndoAndRedo.
TEST_F(NamedGameTest, WonDealsUndoToTheDealAndRedoToTheWin) {
    // Seeds whose wins the search finds within its limit.
    for (const auto &win : {std::make_pair("Baker's Dozen", 19u),
                            {"Black Hole", 12u},
                            {"Bristol", 77u},
                            {"Carpet", 1u},
                            {"Calculation", 4u}})
        WinUndoAndRedo(win.first, win.second, SearchFor(win.first).search);
}

}  // namespace
