// Casino Klondike, Whitehead, Canfield, Yukon, Westcliff and Forty Thieves:
// their deals, move rules, clicks, cheats, autoplay safety, saved-game
// share, and one whole deal of each won, undone and redone.
#include <sstream>
#include <string>
#include <vector>

#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CSavedGame.h"
#include "engine/DragState.h"
#include "games/CCanfield.h"
#include "games/CCasinoKlondike.h"
#include "tests/games/GameTest.h"
#include "search/GameSearches.h"

namespace {

// Fixture for the six games' rule tests; Casino() and RedealsLeft() are only valid while a
// CCasinoKlondike is dealt, and Snapshot() guards its own use of them.
class KlondikeRelatives : public NamedGameTest {
protected:
    CCasinoKlondike &Casino() { return static_cast<CCasinoKlondike &>(*game); }
    short RedealsLeft() { return Casino().Deck()->fRedealsLeft; }
    // Canfield's foundations for base value b, foundation 8 starting with suit `suit`.
    void SetBase(short b, short suit = 1) {
        // Foundation 8 gets the named suit first, and then foundations 9, 10 and 11 get the
        // remaining suits in order 1..4. For example, SetBase(7, 3) gives 8 suit 3, 9 suit 1, 10
        // suit 2 and 11 suit 4.
        game->fBaseValue = b;
        short f = 8;
        static_cast<CFoundation *>(game->Pile(f++))->SetStartCard(b, suit);
        for (short other = 1; other <= 4; other++)
            if (other != suit)
                static_cast<CFoundation *>(game->Pile(f++))->SetStartCard(b, other);
    }
    // Builds one two-character code per foundation, from the first foundation up, out of its start
    // card. Value 1..13 and suit 1..4 index the lookup strings, so spade aces on every foundation
    // read "AS AS ...", and index 0 prints '?'.
    std::string StartCards() {
        std::string text;
        for (short f = game->fFirstFoundation; f < game->fFirstFoundation + game->fNumFoundations; f++) {
            short v, s;
            static_cast<CFoundation *>(game->Pile(f))->GetStartCard(&v, &s);
            text += (text.empty() ? "" : " ") + std::string{"?A23456789TJQK"[v], "?SCDH"[s]};
        }
        return text;
    }
    // Adds " # n" with the redeals left for a 13-pile CCasinoKlondike, so table comparisons after
    // undo, redo or a saved-game read also cover the redeal counter.
    std::string Snapshot() {
        std::string text = TableText(*game);
        if (game->fNumPiles == 13 && dynamic_cast<CCasinoKlondike *>(game.get()))
            text += " # " + std::to_string(RedealsLeft());
        return text;
    }
};

TEST_F(KlondikeRelatives, EachGameIsMadeByItsMenuName) {
    for (const char *name : {"Casino Klondike", "Whitehead", "Canfield", "Yukon", "Westcliff", "Forty Thieves"}) {
        // MakeGameByName hands back an owned raw pointer, so each made game is deleted here.
        CGame *made = MakeGameByName(name);
        EXPECT_NE(made, nullptr) << name;
        delete made;
    }
}

// Seed 17, dealt by each game and checked once against a deal made by hand
// from the same shuffled deck in the written deal order.
struct GoldenDeal {
    const char *game;
    const char *table;
    const char *startCards;
    // score is the score straight after the deal. Casino Klondike starts at -52 and gains 5 per
    // card on a foundation (see the money test), so its winning score is 208 = -52 + 52 × 5.
    short winningScore, cheatDialog, score;
};

TEST_F(KlondikeRelatives, GoldenDeals) {
    const GoldenDeal deals[] = {
        {"Casino Klondike",
         "(7H) (9H) (9C) (3C) (TD) (5S) (TS) (5D) (5C) (QH) (2D) (TH) (4S) (6C) (KD) (QD) (6H) (QS) (8H) (7D) (2C) "
         "(TC) (AH) (4C) | 9D | (7C) 3D | (6S) (KS) 4H | (5H) (JC) (JS) 8D | (7S) (3H) (4D) (6D) 2S | (KC) (JH) (8C) "
         "(AD) (KH) JD | (AS) (8S) (9S) (2H) (QC) (AC) 3S |  |  |  |  | ",
         "AS AC AD AH", 208, 11107, -52},
        {"Whitehead",
         "(7H) (9H) (9C) (3C) (TD) (5S) (TS) (5D) (5C) (QH) (2D) (TH) (4S) (6C) (KD) (QD) (6H) (QS) (8H) (7D) (2C) "
         "(TC) (AH) (4C) | 9D | 7C 3D | 6S KS 4H | 5H JC JS 8D | 7S 3H 4D 6D 2S | KC JH 8C AD KH JD | AS 8S 9S 2H QC "
         "AC 3S |  |  |  |  | ",
         "AS AC AD AH", 52, 11121, 0},
        {"Canfield",
         "(7H) (9H) (9C) (3C) (TD) (5S) (TS) (5D) (5C) (QH) (2D) (TH) (4S) (6C) (KD) (QD) (6H) (QS) (8H) (7D) (2C) "
         "(TC) (AH) (4C) (3S) (AC) (JD) (QC) (KH) (2S) (2H) (AD) (6D) (8D) | 4H | JS | 4D | 8C | (9D) (7C) (6S) (5H) "
         "(7S) (KC) (AS) (3D) (KS) (JC) (3H) (JH) 8S |  | 9S |  |  | ",
         "9S 9C 9D 9H", 52, 11105, 1},
        {"Yukon",
         " | 9D | (7C) 3D 4C QS TH 5S | (6S) (KS) 4H AH 6H 2D TD | (5H) (JC) (JS) 8D TC QD QH 3C | (7S) (3H) (4D) (6D) "
         "2S 2C KD 5C 9C | (KC) (JH) (8C) (AD) (KH) JD 7D 6C 5D 9H | (AS) (8S) (9S) (2H) (QC) (AC) 3S 8H 4S TS 7H |  | "
         " |  | ",
         "AS AC AD AH", 52, 11122, 0},
        {"Westcliff",
         "(7H) (9H) (9C) (3C) (TD) (5S) (TS) (5D) (5C) (QH) (2D) (TH) (4S) (6C) (KD) (QD) (6H) (QS) (8H) (7D) (2C) "
         "(TC) (AH) (4C) (3S) | (9D) (JC) 8D | (7C) (3H) 6D | (6S) (JH) AD | (5H) (8S) 2H | (7S) (4H) 2S | (KC) (JS) "
         "KH | (AS) (4D) QC | (3D) (8C) JD | (KS) (9S) AC |  |  |  |  | ",
         "AS AC AD AH", 52, 11120, 0},
        {"Forty Thieves",
         "(7H) (9S) (4S) (QD) (8S) (JC) (4D) (QS) (AC) (TS) (7S) (2C) (5S) (6C) (6C) (TS) (QC) (9C) (5S) (AS) (8H) "
         "(AD) (4S) (JD) (2D) (AS) (JD) (TC) (2D) (AC) (5C) (4H) (TH) (3S) (9D) (2S) (9H) (6H) (QH) (8S) (5C) (7C) "
         "(2H) (TD) (6S) (KS) (KC) (QH) (KC) (3C) (4D) (3C) (JS) (7H) (TC) (5D) (QD) (4H) (KD) (KS) (4C) (7S) (8C) | "
         "JH 9D 9S 7D | 9H QS 2H 8H | 3D 3S TD AD | 3H 7D 5H 9C | KD JH 6H 7C | 5H AH 4C 2S | 6D 6D JS 8C | TH 2C 6S "
         "8D | AH 3D KH 3H | QC 8D 5D KH | JC |  |  |  |  |  |  |  | ",
         "AS AS AD AD AC AC AH AH", 104, 11109, 0},
    };
    for (const GoldenDeal &d : deals) {
        // The same seed gives every game the same shuffled deck, which is why the first cards line
        // up across the expected tables.
        Deal(d.game, 17);
        EXPECT_EQ(TableText(*game), d.table) << d.game;
        EXPECT_EQ(StartCards(), d.startCards) << d.game;
        EXPECT_EQ(game->fWinningScore, d.winningScore) << d.game;
        EXPECT_EQ(game->fCheatDialogID, d.cheatDialog) << d.game;
        EXPECT_EQ(game->Score(), d.score) << d.game;
    }
    Deal("Canfield", 17);
    // Seed 17 puts the nine of spades on foundation 8, so Canfield's base value is 9, matching its
    // "9S 9C 9D 9H" start cards.
    EXPECT_EQ(game->fBaseValue, 9);
}

// Top-left corners of the first card of piles at each window size, as
// "pile:left,top"; "pile r n" pins a tableau's rows, "pile c n" a waste's columns.
struct Corners {
    const char *game;
    // The window size index written to gWindowSize, 1 to 7 here.
    short size;
    const char *places;
};

TEST_F(KlondikeRelatives, LayoutAtEveryWindowSize) {
    const Corners rows[] = {
        {"Canfield", 1, "1:7,74 7:58,74 6:58,140 2:170,74 8:169,8 9:213,8 2r14"},
        {"Canfield", 2, "1:9,93 7:70,93 6:70,174 2:214,93 8:213,8 9:267,8 2r14"},
        {"Canfield", 3, "1:9,93 7:70,93 6:70,174 2:214,93 8:214,8 9:267,8 2r11"},
        {"Canfield", 4, "1:11,108 7:80,108 6:80,201 2:280,108 8:280,8 9:341,8 2r14"},
        {"Canfield", 5, "1:14,133 7:99,133 6:99,246 2:348,133 8:348,8 9:425,8 2r18"},
        {"Canfield", 6, "1:18,164 7:121,164 6:121,302 2:417,164 8:417,8 9:512,8 2r18"},
        {"Canfield", 7, "1:21,195 7:142,195 6:142,358 2:506,195 8:506,8 9:619,8 2r18"},
        {"Westcliff", 1, "1:10,243 11:74,243 2:63,68 12:170,10 2r12 11c22"},
        {"Westcliff", 2, "1:10,265 11:78,265 2:82,84 12:214,10 2r7 11c24"},
        {"Westcliff", 3, "1:10,325 11:78,325 2:82,84 12:214,10 2r10 11c24"},
        {"Westcliff", 4, "1:10,412 11:86,412 2:128,98 12:280,10 2r12 11c31"},
        {"Westcliff", 5, "1:10,515 11:102,515 2:156,120 12:348,10 2r19 11c39"},
        {"Westcliff", 6, "1:10,602 11:120,602 2:180,147 12:417,10 2r19 11c39"},
        {"Westcliff", 7, "1:10,685 11:138,685 2:224,175 12:506,10 2r19 11c39"},
        // At size 1 the tableau row starts right of the deck and the
        // foundation row right of the score box; at size 7 the longest pile
        // keeps its top card's index above the deck row.
        {"Forty Thieves", 1, "1:10,243 12:74,243 2:68,68 13:95,10 2r12 12c22"},
        {"Forty Thieves", 2, "1:10,265 12:78,265 2:55,84 13:108,10 2r7 12c24"},
        {"Forty Thieves", 3, "1:10,325 12:78,325 2:55,84 13:108,10 2r10 12c24"},
        {"Forty Thieves", 4, "1:10,412 12:86,412 2:97,98 13:158,10 2r12 12c31"},
        {"Forty Thieves", 5, "1:10,515 12:102,515 2:117,120 13:194,10 2r19 12c39"},
        {"Forty Thieves", 6, "1:10,602 12:120,602 2:132,147 13:227,10 2r19 12c39"},
        {"Forty Thieves", 7, "1:10,685 12:138,685 2:167,175 13:280,10 2r15 12c39"},
        // Klondike's table without the waste; its long piles squeeze to stay on the table.
        {"Yukon", 1, "1:7,196 2:117,10 9:432,57 2r13"},
        {"Yukon", 2, "1:9,204 2:147,13 9:526,34 2r12"},
        {"Yukon", 3, "1:9,264 2:135,102 9:214,17 2r11"},
        {"Yukon", 4, "1:11,340 2:189,120 9:280,20 2r14"},
        {"Yukon", 5, "1:14,425 2:233,150 9:348,25 2r17"},
        {"Yukon", 6, "1:18,490 2:275,187 9:417,31 2r17"},
        {"Yukon", 7, "1:21,550 2:337,224 9:506,37 2r15"},
        {"Whitehead", 7, "1:21,550 9:151,550 2:337,224 10:506,37 2r15"},
    };
    for (const Corners &row : rows) {
        // gWindowSize and SetSizeGlobals must be set before Deal, so that the piles are laid out
        // with this size's card and spacing values.
        gWindowSize = row.size;
        SetSizeGlobals();
        Deal(row.game, 2);
        // Vertical step between fanned cards at this size; it is read after SetSizeGlobals so it
        // matches the new layout.
        const short s = GetColumnSpacing();
        std::istringstream places(row.places);
        std::string place;
        while (places >> place) {
            // stoi reads only the leading digits and stops at the ':', 'r' or 'c' that follows.
            const short pile = static_cast<short>(std::stoi(place));
            CPile *p = game->Pile(pile);
            // rest starts with ':' for a corner, 'r' for rows or 'c' for columns.
            const std::string rest = place.substr(place.find_first_not_of("0123456789"));
            const std::string where = std::string(row.game) + " at size " + std::to_string(row.size) + ", " + place;
            if (rest[0] == ':') {
                WEXRect r;
                // The rectangle of card 1, the bottom card, gives the pile's top-left corner.
                p->GetCardRect(1, &r);
                const size_t comma = rest.find(',');
                EXPECT_EQ(r.left, std::stoi(rest.substr(1, comma - 1))) << where;
                EXPECT_EQ(r.top, std::stoi(rest.substr(comma + 1))) << where;
            } else if (rest[0] == 'r') {
                // n rows take n - 1 steps plus one full card, so "2r14" expects 13 × s +
                // gCardHeight.
                EXPECT_EQ(p->fMaxHeight, (std::stoi(rest.substr(1)) - 1) * s + gCardHeight) << where;
            } else {
                // Columns work the same way horizontally, but use the pile's own fReqDH as the
                // step: "11c22" expects 21 × fReqDH + gCardWidth.
                EXPECT_EQ(p->fMaxWidth, (std::stoi(rest.substr(1)) - 1) * p->fReqDH + gCardWidth) << where;
            }
        }
    }
}

struct MoveCase {
    const char *game;
    const char *what;
    const char *piles;  // "pile: cards | ...", bottom first, brackets face down
    // fromCard is the 1-based index, from the bottom, of the first card moved; the cards above it
    // move with it. to is the target pile.
    short from, fromCard, to;
    bool legal;
    // 0 leaves the foundations as dealt; any other value is passed to SetBase before the piles are
    // set.
    short base = 0;  // Canfield's base value
};

TEST_F(KlondikeRelatives, MoveRules) {
    const MoveCase cases[] = {
        {"Casino Klondike", "king to an empty pile", "2: (3D) KS", 2, 2, 3, true},
        {"Casino Klondike", "queen to an empty pile", "2: (3D) QS", 2, 2, 3, false},

        {"Whitehead", "black six on a black seven of the other suit", "2: 6S | 3: 7C", 2, 1, 3, true},
        {"Whitehead", "black six on a red seven", "2: 6S | 3: 7D", 2, 1, 3, false},
        {"Whitehead", "any card to an empty pile", "2: 9C 5H", 2, 2, 3, true},
        {"Whitehead", "a same-suit run", "2: 9D 6S 5S | 3: 7C", 2, 2, 3, true},
        {"Whitehead", "a run of one colour, two suits", "2: 9D 6S 5C | 3: 7C", 2, 2, 3, false},
        {"Whitehead", "the top of that run alone", "2: 9D 6S 5C | 3: 6C", 2, 3, 3, true},
        {"Whitehead", "a same-suit run to an empty pile", "2: 9D 6S 5S", 2, 2, 3, true},
        {"Whitehead", "the waste's top card", "9: QS 6H | 4: 7D", 9, 2, 4, true},
        {"Whitehead", "two on its ace", "2: 2D | 12: AD", 2, 1, 12, true},
        {"Whitehead", "ace to another suit's foundation", "2: AD", 2, 1, 13, false},
        {"Whitehead", "a covered card to a foundation", "2: AD 9C", 2, 1, 12, false},

        {"Yukon", "a covered card with unordered cards on it", "2: (3D) 6H KS 2C | 3: 7S", 2, 2, 3, true},
        {"Yukon", "a face-down card", "2: (6H) KS | 3: 7S", 2, 1, 3, false},
        {"Yukon", "same colours", "2: 6D | 3: 7H", 2, 1, 3, false},
        {"Yukon", "a king with cards on it to an empty pile", "2: (3D) KS 4H 9C", 2, 2, 3, true},
        {"Yukon", "a queen to an empty pile", "2: (3D) QS", 2, 2, 3, false},
        {"Yukon", "ace to its foundation", "2: AD", 2, 1, 11, true},
        {"Yukon", "a covered ace", "2: AD 5C", 2, 1, 11, false},
        {"Yukon", "onto the empty deck", "2: 5C", 2, 1, 1, false},

        {"Canfield", "down in alternating colours", "2: 5H | 3: 6S", 2, 1, 3, true, 7},
        {"Canfield", "nothing on a card of the base value", "2: 6H | 3: 7S", 2, 1, 3, false, 7},
        {"Canfield", "a king on an ace", "2: KH | 3: AS", 2, 1, 3, true, 7},
        {"Canfield", "no king on an ace when the base is the ace", "2: KH | 3: AS", 2, 1, 3, false, 1},
        {"Canfield", "an empty foundation takes its start card", "2: 7S", 2, 1, 8, true, 7},
        {"Canfield", "and nothing else", "2: 8S", 2, 1, 8, false, 7},
        {"Canfield", "the ace follows the king", "2: AS | 8: 7S 8S 9S TS JS QS KS", 2, 1, 8, true, 7},
        {"Canfield", "not when the base is the ace", "2: AS | 8: AS 2S 3S 4S 5S 6S 7S 8S 9S TS JS QS KS", 2, 1, 8,
         false, 1},
        {"Canfield", "the waste's card to an empty pile", "7: 4D", 7, 1, 3, true, 7},
        {"Canfield", "the reserve's card to an empty pile", "6: (2C) 4D", 6, 2, 3, false, 7},
        {"Canfield", "a one-card pile to an empty pile", "2: 4D", 2, 1, 3, false, 7},
        {"Canfield", "the reserve's card onto a pile", "6: (2C) 4D | 3: 5C", 6, 2, 3, true, 7},
        {"Canfield", "part of a pile", "2: 9C 8H 7C | 3: 9D", 2, 2, 3, false, 2},
        {"Canfield", "a whole pile", "2: 9C 8H 7C | 3: TD", 2, 1, 3, true, 2},
        {"Canfield", "a whole pile to an empty pile", "2: 9C 8H 7C", 2, 1, 3, true, 2},
        {"Canfield", "a whole pile across the wrap", "2: 2C AH KC | 3: 3D", 2, 1, 3, true, 7},
        {"Canfield", "to the waste", "2: 4D", 2, 1, 7, false, 7},

        {"Westcliff", "any card to an empty pile", "2: (9C) 5H", 2, 2, 3, true},
        {"Westcliff", "an alternating run to an empty pile", "2: (9C) 6S 5H", 2, 2, 3, true},
        {"Westcliff", "a run with a wrong colour", "2: (9C) 6S 5C | 3: 7D", 2, 2, 3, false},
        {"Westcliff", "the waste's top card", "11: QS 6H | 4: 7C", 11, 2, 4, true},
        {"Westcliff", "a covered waste card", "11: 6H QS | 4: 7C", 11, 1, 4, false},
        {"Westcliff", "a face-down card", "2: (6H) 2S | 4: 7C", 2, 1, 4, false},
        {"Westcliff", "an ace from the waste", "11: AD", 11, 1, 14, true},
        {"Westcliff", "a two on another suit's ace", "2: 2H | 14: AD", 2, 1, 14, false},

        {"Forty Thieves", "down in suit", "2: 6H | 3: 7H", 2, 1, 3, true},
        {"Forty Thieves", "down in another suit", "2: 6H | 3: 7D", 2, 1, 3, false},
        {"Forty Thieves", "the waste's top card", "12: KS 6H | 3: 7H", 12, 2, 3, true},
        {"Forty Thieves", "a covered waste card", "12: 6H KS | 3: 7H", 12, 1, 3, false},
        {"Forty Thieves", "an ace to either spades foundation", "2: AS | 13: AS", 2, 1, 14, true},
        {"Forty Thieves", "an ace to a diamonds foundation", "2: AS", 2, 1, 15, false},
        {"Forty Thieves", "a two on its ace", "2: 2D | 16: AD", 2, 1, 16, true},
    };
    for (const MoveCase &c : cases) {
        Deal(c.game, 1);
        ClearTable();
        if (c.base)
            SetBase(c.base);
        SetPiles(c.piles);
        // The target index passed is the target pile's current count, as in the other ValidMove
        // calls.
        EXPECT_EQ(game->ValidMove(c.from, c.fromCard, c.to, Count(c.to)), c.legal) << c.game << ": " << c.what;
    }
    Deal("Westcliff", 1);
    // This deal is not cleared: SetPiles only replaces piles 12 and 2, and the card asked about is
    // the top of foundation 12.
    SetPiles("12: AS 2S | 2: 3D");
    EXPECT_FALSE(game->ValidMove(12, 2, 2, 1)) << "cards never leave a foundation";
}

// Runs move as far as the empty tableau piles allow: 2 to the power of
// their number, the target not counted.
TEST_F(KlondikeRelatives, FortyThievesRunsNeedEmptyPiles) {
    // empty is how many tableau piles are emptied, run is how many cards move, and ontoACard picks
    // pile 3 as the target, or the emptied pile 11 when it is false.
    struct RunCase {
        short empty, run;
        bool ontoACard, legal;
    };
    // clang-format off
    const RunCase cases[] = {
        {0, 1, true, true},  {0, 2, true, false}, {1, 2, true, true},  {1, 2, false, false}, {1, 1, false, true},
        {2, 4, true, true},  {2, 5, true, false}, {2, 2, false, true}, {2, 3, false, false},
    };
    // clang-format on
    for (const RunCase &c : cases) {
        Deal("Forty Thieves", 1);
        ClearTable();
        // Every tableau pile gets a card first, so the only empty piles are the ones emptied
        // below.
        for (short p = 2; p <= 11; p++)
            SetPiles(std::to_string(p) + ": 2C");
        // The run is the top c.run cards of KC 7H 6H 5H 4H 3H; the target card is one above its first.
        SetPiles("2: KC 7H 6H 5H 4H 3H | 3: " + std::string(1, "A23456789TJQK"[c.run + 2]) + "H");
        // Piles are emptied from 11 downwards. Every off-card case has at least one empty pile, so
        // pile 11 is empty whenever it is the target, and pile 3 is never emptied.
        for (short k = 0; k < c.empty; k++)
            SetPiles(std::to_string(11 - k) + ":");
        const short to = c.ontoACard ? 3 : 11;
        // Reset so the flag checked next reflects only this ValidMove call.
        gNotEnoughEmptySpacesFlag = 0;
        // The run's first card is Count(2) - run + 1: pile 2 holds 6 cards, so a run of 2 starts
        // at card 5, the 4H.
        const bool legal = game->ValidMove(2, static_cast<short>(Count(2) - c.run + 1), to, Count(to));
        EXPECT_EQ(legal, c.legal) << c.empty << " empty, run of " << c.run << (c.ontoACard ? " onto a card" : "");
        EXPECT_EQ(gNotEnoughEmptySpacesFlag, c.legal ? 0 : 1) << "the flag names the reason";
    }
    // An ordering failure must leave the flag at 0, so it is cleared first and checked after.
    gNotEnoughEmptySpacesFlag = 0;
    Deal("Forty Thieves", 1);
    ClearTable();
    SetPiles("2: 7H 5H 4H | 3: 6H");
    // 7H 5H 4H skips the six, so the move is refused for its order and not for a lack of space.
    EXPECT_FALSE(game->ValidMove(2, 1, 3, 1)) << "a run must fall by one";
    EXPECT_EQ(gNotEnoughEmptySpacesFlag, 0);
}

struct SafeCase {
    const char *game;
    const char *piles;
    short pile;
    bool safe;
    const char *what;
};

TEST_F(KlondikeRelatives, AutoplaySafety) {
    // clang-format off
    const SafeCase cases[] = {
        {"Casino Klondike", "1: (5C) | 9: AH", 9, true, "a waste ace while the deck holds cards"},
        {"Casino Klondike", "2: 3D", 2, false, "a three over empty foundations"},
        {"Whitehead", "2: 4H | 12: AD 2D | 13: AH", 2, false, "a red four while a red foundation shows an ace"},
        {"Whitehead", "2: 4H | 12: AD 2D | 13: AH 2H", 2, true, "a red four over red twos"},
        {"Whitehead", "2: 4H | 12: AD 2D | 13: AH 2H | 1: (5C) | 9: 4H", 9, false, "never from the waste while the deck holds cards"},
        {"Yukon", "2: 5H | 9: AS 2S 3S 4S | 10: AC 2C 3C", 2, false, "a red five while a black foundation shows a three"},
        {"Yukon", "2: 5H | 9: AS 2S 3S 4S | 10: AC 2C 3C 4C", 2, true, "a red five over black fours"},
        {"Westcliff", "2: 4H | 12: AS 2S | 13: AC", 2, false, "a red four over a black ace"},
        {"Westcliff", "2: 3H | 12: AS | 13: AC", 2, true, "a red three over black aces"},
        {"Forty Thieves", "2: 6H | 19: AH 2H 3H 4H 5H | 20: AH 2H 3H 4H 5H 6H", 2, true, "the other hearts foundation shows the six"},
        {"Forty Thieves", "2: 6H | 19: AH 2H 3H 4H 5H | 20: AH 2H 3H 4H 5H", 2, true, "both show the five"},
        {"Forty Thieves", "2: 6H | 19: AH 2H 3H 4H 5H | 20: AH 2H 3H 4H", 2, false, "the other shows a four"},
        {"Forty Thieves", "2: AH | 19: AH", 2, true, "an ace always"},
    };
    // clang-format on
    for (const SafeCase &c : cases) {
        Deal(c.game, 1);
        ClearTable();
        SetPiles(c.piles);
        // Each case asks about the top card of the named pile, whose index is that pile's count.
        EXPECT_EQ(game->IsMoveSafe(c.pile, Count(c.pile)), c.safe) << c.game << ": " << c.what;
    }
}

TEST_F(KlondikeRelatives, FortyThievesSendsTheSecondAceToTheOtherFoundation) {
    Deal("Forty Thieves", 1);
    ClearTable();
    // Two hearts aces sit on top of two piles, and a 2H sits alone on pile 4.
    SetPiles("2: 9C AH | 3: 8C AH | 4: 2H");
    gAutoPlayUpOn = 1;
    game->SmartAutoPlay();
    // Foundations 19 and 20 are the two hearts foundations here: each takes one ace, and the 2H
    // goes onto 20, which empties pile 4.
    EXPECT_EQ(Cards(19), "AH") << "each ace to a still-empty hearts foundation";
    EXPECT_EQ(Cards(20), "AH 2H");
    EXPECT_EQ(Count(4), 0);
}

TEST_F(KlondikeRelatives, CanfieldCountsSafetyFromTheBase) {
    Deal("Canfield", 1);
    ClearTable();
    // King start cards make every foundation start at 13, so ranks after the wrap count on from
    // there, as the messages below work out.
    SetBase(13, 1);
    SetPiles("8: KS | 9: KC | 10: KD | 11: KH | 2: AS | 3: 2D | 4: 3S");
    EXPECT_TRUE(game->IsMoveSafe(2, 1)) << "the ace counts 14, the base + 1";
    EXPECT_TRUE(game->IsMoveSafe(3, 1)) << "red two counts 15: black tops count 13, plus 2";
    EXPECT_FALSE(game->IsMoveSafe(4, 1)) << "black three counts 16";
    // Adds a face-down deck card and puts the ace on the waste, pile 7, to check the waste rule.
    SetPiles("1: (5C) | 7: AD");
    EXPECT_FALSE(game->IsMoveSafe(7, 1)) << "never from the waste while the deck holds cards";
}

TEST_F(KlondikeRelatives, WhiteheadDoubleClickPrefersTheSameSuit) {
    Deal("Whitehead", 1);
    ClearTable();
    SetPiles("2: 5H | 3: 6D | 6: 6H | 8: 9C");
    // FindValidMove writes the target pile and the index the card would take there.
    short to = 0, toIdx = 0;
    ASSERT_TRUE(game->FindValidMove(2, 1, &to, &toIdx));
    EXPECT_EQ(to, 6);
    // Pile 6 holds one card, so the 5H would become its card 2.
    EXPECT_EQ(toIdx, 2);
    // Only pile 6 is replaced; with no 6H left, the other-suit red six on pile 3 is the next
    // choice.
    SetPiles("6: 9S");
    ASSERT_TRUE(game->FindValidMove(2, 1, &to, &toIdx));
    EXPECT_EQ(to, 3) << "without the suit, the lowest pile with cards";
    // Piles 3 and 6 now hold nines, pile 8 a nine and pile 4 is empty after ClearTable, so the
    // empty pile is picked.
    SetPiles("3: 9S");
    ASSERT_TRUE(game->FindValidMove(2, 1, &to, &toIdx));
    EXPECT_EQ(to, 4) << "then the lowest empty pile";
    // Foundation 12 holds diamonds up to the four, so the 5D can go there and is preferred over
    // any tableau pile.
    SetPiles("12: AD 2D 3D 4D | 2: 5D");
    ASSERT_TRUE(game->FindValidMove(2, 1, &to, &toIdx));
    EXPECT_EQ(to, 12) << "a foundation first";
    // Pile 1, the deck, with index 0 gives no target.
    EXPECT_FALSE(game->FindValidMove(1, 0, &to, &toIdx)) << "nothing for the deck";
}

TEST_F(KlondikeRelatives, YukonFindsAMoveUnderTheTopCards) {
    Deal("Yukon", 1);
    ClearTable();
    // The 6H is covered by the 2C and the 7S is covered by nothing. Piles 5 to 8 hold a 9C each,
    // so no empty pile offers another move.
    SetPiles("2: (9S) 6H 2C | 3: 4D 7S | 4: KS QD | 5: 9C | 6: 9C | 7: 9C | 8: 9C");
    EXPECT_TRUE(game->IsThereAValidMove()) << "6H with the 2C on it goes on the 7S";
    // With the 8S in place of the 7S, the 6H has no target and nothing else moves.
    SetPiles("3: 4D 8S");
    EXPECT_FALSE(game->IsThereAValidMove());
}

TEST_F(KlondikeRelatives, CasinoKlondikeScoresMoneyAndAllowsTwoRedeals) {
    CGame &g = Deal("Casino Klondike", 5);
    // A new deal starts at -52.
    EXPECT_EQ(g.Score(), -52);
    ClearTable();
    SetPiles("1: (4C) (9D) (KH) | 2: AS | 3: (7C) 2S");
    WEXRect r;
    g.Pile(2)->GetCardRect(1, &r);
    // Each card moved to foundation 10 adds 5, so the two moves take the score from -52 to -42.
    g.MoveCard(gVelocity, &r, 2, 1, 10, 0, 1);
    g.Pile(3)->GetCardRect(2, &r);
    g.MoveCard(gVelocity, &r, 3, 2, 10, 0, 1);
    EXPECT_EQ(g.Score(), -42);
    gUndoManager.Undo();
    EXPECT_EQ(g.Score(), -47) << "each card undone from a foundation takes 5 away";
    gUndoManager.Redo();

    // One card a turn; two redeals; the third time the empty deck does nothing.
    for (int pass = 0; pass < 3; pass++) {
        while (Count(1) > 0) {
            const short waste = Count(9);
            g.Click(PointOn(1, Count(1)));
            EXPECT_EQ(Count(9), waste + 1);
        }
        EXPECT_EQ(RedealsLeft(), 2 - pass);
        g.Click(PointOn(1, 0));
    }
    EXPECT_EQ(Count(1), 0);
    // The deck held three cards, which all end on the waste.
    EXPECT_EQ(Count(9), 3);
    EXPECT_EQ(RedealsLeft(), 0);
    // FlipDeck must neither redeal nor record an undo step, so the record count is kept to
    // compare.
    const short records = gUndoManager.fCount;
    g.FlipDeck(1);
    EXPECT_EQ(Count(1), 0) << "Space does nothing either";
    EXPECT_EQ(gUndoManager.fCount, records);

    // Undoing the last redeal gives it back, and it can be made again.
    for (int turn = 0; turn < 3; turn++)
        gUndoManager.Undo();
    ASSERT_EQ(Count(1), 3);
    ASSERT_EQ(RedealsLeft(), 0);
    // This undo takes back the second redeal, so the counter returns to 1 and the cards go back to
    // the waste.
    gUndoManager.Undo();
    EXPECT_EQ(RedealsLeft(), 1);
    EXPECT_EQ(Count(1), 0);
    EXPECT_EQ(Count(9), 3);
    // The returned redeal can be used again, which brings the counter back to 0.
    g.Click(PointOn(1, 0));
    EXPECT_EQ(Count(1), 3);
    EXPECT_EQ(RedealsLeft(), 0);
}

TEST_F(KlondikeRelatives, CanfieldRefillsEmptyPilesFromTheReserve) {
    CGame &g = Deal("Canfield", 1);
    ClearTable();
    SetBase(7);
    // Base 7: the 5H on the 6S is a legal move that empties pile 2. The reserve, pile 6, has 4S on
    // top.
    SetPiles("6: (2C) (9D) 4S | 2: 5H | 3: 6S | 4: KC | 5: QD");
    WEXRect r;
    g.Pile(2)->GetCardRect(1, &r);
    g.MoveCard(gVelocity, &r, 2, 1, 3, 0, 1);
    EXPECT_EQ(Cards(2), "4S") << "the reserve's top card fills the emptied pile";
    EXPECT_EQ(Cards(6), "(2C) 9D") << "and the next reserve card turns face up";
    // Refill and turn are undone by this one undo, along with the move itself.
    gUndoManager.Undo();
    EXPECT_EQ(Cards(2), "5H") << "one undo takes the whole chain back";
    EXPECT_EQ(Cards(6), "(2C) (9D) 4S");

    // With the reserve empty the pile stays empty.
    SetPiles("6: | 2: 5H | 3: 6S");
    g.Pile(2)->GetCardRect(1, &r);
    g.MoveCard(gVelocity, &r, 2, 1, 3, 0, 1);
    EXPECT_EQ(Count(2), 0);
    EXPECT_EQ(Cards(3), "6S 5H");

    // A turn of three: a refill may follow each card.
    SetPiles("1: (8C) (3S) (QH) | 7: | 6: (2D) 4C | 2:");
    // The turn puts QH, 3S and 8C on the waste in that order, and the refill of pile 2 from the
    // reserve is tested alongside it.
    g.FlipDeck(0);
    EXPECT_EQ(Cards(7), "QH 3S 8C");
    EXPECT_EQ(Cards(2), "4C") << "a pile emptied before the turn is refilled by it";
}

TEST_F(KlondikeRelatives, WestcliffDeckAndWaste) {
    CGame &g = Deal("Westcliff", 8);
    // The Westcliff deck holds 25 cards after the deal, so 26 clicks try one turn more than it
    // has.
    EXPECT_EQ(Count(1), 25);
    for (int turn = 0; turn < 26; turn++)
        g.Click(PointOn(1, Count(1)));
    EXPECT_EQ(Count(1), 0);
    EXPECT_EQ(Count(11), 25) << "the 26th turn does nothing: no redeal";
    // A covered waste card is raised for a look; it cannot be dragged.
    ClearTable();
    SetPiles("11: 4S 9H KD");
    // Cleared so that the check below shows the click did not start a drag.
    gStartPile = 0;
    // Card 1 is the covered 4S, at the bottom of the waste.
    g.Click(PointOn(11, 1));
    EXPECT_EQ(gMouseTrackingMode, kTrackPopUpCard);
    EXPECT_EQ(gPopUpCardPile, g.Pile(11));
    EXPECT_EQ(gStartPile, 0);
    // Ends the pop-up and resets the tracking mode, so the table and later tests start from no
    // tracking.
    g.Pile(11)->PopUpCardMouseUp();
    gMouseTrackingMode = kTrackNothing;
    EXPECT_EQ(Cards(11), "4S 9H KD");
}

// The saved game's share: what each game adds to the record, and the bytes
// it clamps when it reads them back.
TEST_F(KlondikeRelatives, SavedGameShare) {
    CGame &casino = Deal("Casino Klondike", 3);
    // The deck is turned out, then one more turn on the empty deck uses one of the two redeals and
    // leaves 1.
    while (Count(1) > 0)
        casino.FlipDeck(0);
    casino.FlipDeck(0);
    ASSERT_EQ(RedealsLeft(), 1);
    casino.SaveGame();
    // The Casino Klondike record keeps the redeals left in fGameShort5684.
    EXPECT_EQ(gSavedGame.fGameShort5684, 1);
    // Reading clamps the stored short into 0..2: -3 reads as 0, 7 as 2, and values in range read
    // unchanged.
    for (short stored : {-3, 0, 1, 2, 7}) {
        casino.SaveGame();
        gSavedGame.fGameShort5684 = stored;
        casino.ReadGame();
        EXPECT_EQ(RedealsLeft(), std::max<short>(0, std::min<short>(stored, 2))) << stored;
    }

    CGame &canfield = Deal("Canfield", 17);  // base 9: nine of spades on foundation 8
    canfield.SaveGame();
    EXPECT_EQ(gSavedGame.fGameShort56, 9);
    // Whatever short is stored, including out-of-range values, the base is taken from foundation
    // 8's bottom card; fBaseValue is set to 5 first to show that ReadGame overwrites it.
    for (short stored : {9, 0, 14, 4, -1}) {
        canfield.SaveGame();
        gSavedGame.fGameShort56 = stored;
        canfield.fBaseValue = 5;
        canfield.ReadGame();
        EXPECT_EQ(canfield.fBaseValue, 9) << "stored " << stored << ": foundation 8's bottom card decides";
        EXPECT_EQ(StartCards(), "9S 9C 9D 9H");
    }
}

// A deal part-way, saved and read back by a new game object of the same kind.
TEST_F(KlondikeRelatives, SavedGameReadsBackIntoAnEqualTable) {
    for (const char *name : {"Casino Klondike", "Whitehead", "Canfield", "Yukon", "Westcliff", "Forty Thieves"}) {
        CGame &g = Deal(name, 21);
        gAutoPlayUpOn = 1;
        // Four turns with autoplay on move the table away from the fresh deal before saving.
        for (int turn = 0; turn < 4; turn++)
            g.FlipDeck(0);
        const std::string saved = Snapshot();
        // Resets the record before the save, so nothing is left over from the previous game in the
        // list.
        gSavedGame.ISavedGame();
        g.SaveGame();
        std::unique_ptr<CGame> again(MakeGameByName(name));
        // The new object is dealt with seed 1, not 21, so an equal snapshot shows the table was
        // read back from the record.
        BeginDeal(*again, 1);
        // After the swap, the fixture's game, which Snapshot reads, is the new object, and again
        // holds the saved one for the base value comparison.
        game.swap(again);
        EXPECT_EQ(Snapshot(), saved) << name;
        EXPECT_EQ(game->fBaseValue, again->fBaseValue) << name;
    }
}

struct WinCase {
    const char *game;
    unsigned seed;
};

// A whole deal of each game won through its own moves, then undone move by
// move to the deal and redone to the win, the table matching at every step.
TEST_F(KlondikeRelatives, WholeDealsWonUndoneAndRedone) {
    const WinCase wins[] = {{"Casino Klondike", 4}, {"Whitehead", 3}, {"Canfield", 3},
                            {"Yukon", 4},           {"Westcliff", 5}, {"Forty Thieves", 11}};
    for (const WinCase &w : wins) {
        SCOPED_TRACE(w.game);
        CGame &g = Deal(w.game, w.seed);
        gAutoPlayUpOn = 1;
        // The search for this game finds a winning list of moves and can replay each one.
        const WinSearch search = SearchFor(w.game).search;
        std::vector<SearchMove> steps;
        ASSERT_TRUE(search.Find(g, &steps));
        // Find must leave the undo position at the deal, so the replay below starts from it.
        ASSERT_EQ(gUndoManager.fPosition, 0) << "the search leaves the deal as it found it";

        // states[0] is the deal; each played step adds its snapshot, so states has one more entry
        // than steps.
        std::vector<std::string> states{Snapshot()};
        int wonStates = 0;
        for (const SearchMove &step : steps) {
            const short before = gUndoManager.fPosition;
            search.Play(g, step);
            // Every step must add at least one undo record, or the undo walk below would lose step
            // boundaries.
            ASSERT_GT(gUndoManager.fPosition, before) << step.Text();
            states.push_back(Snapshot());
            // Counts the states at the winning score, which must happen only after the last move.
            wonStates += g.Score() == g.fWinningScore;
        }
        EXPECT_EQ(wonStates, 1) << "the win comes once, with the last move";
        EXPECT_EQ(g.Score(), g.fWinningScore);

        // Walks back from the last state: undo number i must restore states[i - 1], ending at the
        // deal.
        for (size_t i = states.size() - 1; i > 0; i--) {
            gUndoManager.Undo();
            ASSERT_EQ(Snapshot(), states[i - 1]) << "undo of step " << i << ": " << steps[i - 1].Text();
        }
        EXPECT_EQ(gUndoManager.fPosition, 0);
        // Redo walks forward again, matching each state in turn up to the win.
        for (size_t i = 1; i < states.size(); i++) {
            gUndoManager.Redo();
            ASSERT_EQ(Snapshot(), states[i]) << "redo of step " << i << ": " << steps[i - 1].Text();
        }
        EXPECT_EQ(g.Score(), g.fWinningScore);
        // After the last redo nothing is left to redo.
        EXPECT_EQ(gCanDoRedo, 0);
    }
}

}  // namespace
