// The cheat click of Casino Klondike, Whitehead, Canfield, Yukon, Westcliff
// and Forty Thieves. A tracked card or empty deck is hilited through a
// region.
#include "engine/CDeck.h"
#include "games/CCasinoKlondike.h"
#include "tests/games/GameTest.h"

namespace {

// Fixture for the cheat-click cases, built on NamedGameTest; Casino() and RedealsLeft() reach the
// Casino Klondike deck's redeal counter and are only valid while the dealt game is a
// CCasinoKlondike.
class CheatClicks : public NamedGameTest {
protected:
    // An unchecked static_cast, so the loop below tests the game's type with dynamic_cast before
    // calling it.
    CCasinoKlondike &Casino() { return static_cast<CCasinoKlondike &>(*game); }
    short RedealsLeft() { return Casino().Deck()->fRedealsLeft; }
};

struct CheatCase {
    const char *game;
    const char *piles;
    short pile, card;
    // Also decides the other checks: a nonzero count means fCheated is 1 and the undo history is
    // cleared, while 0 means fCheated stays 0 and the one seeded undo record survives.
    short cheats;       // counted after the click
    const char *after;  // the clicked pile afterwards
    const char *what;
};

TEST_F(CheatClicks, EachGamesCheatAcceptedAndRefused) {
    const CheatCase cases[] = {
        {"Casino Klondike", "1: | 9: 4S 9H", 1, 0, 1, "(9H) (4S)", "a redeal bought on the empty deck"},
        {"Casino Klondike", "1: | 9:", 1, 0, 0, "", "nothing to redeal"},
        {"Casino Klondike", "1: (4S) (9H)", 1, 2, 0, "(4S) (9H)", "the deck with cards: the base cheat"},
        {"Whitehead", "1: (4S) (9H) (KD)", 1, 3, 1, "(4S) (9H)", "a single card turned"},
        {"Whitehead", "1: (4S)", 1, 1, 0, "(4S)", "a deck of one: the base cheat"},
        {"Canfield", "1: (4S) (9H) (KD)", 1, 3, 1, "(4S) (9H)", "a single card turned"},
        {"Yukon", "2: (4S) 9H KD QC", 2, 2, 1, "(4S) KD QC 9H", "a covered card brought to the top"},
        {"Yukon", "2: (4S) 9H", 2, 2, 0, "(4S) 9H", "the top card stays"},
        {"Westcliff", "3: (4S) 9H KD", 3, 2, 1, "(4S) KD 9H", "a covered card brought to the top"},
        {"Westcliff", "1: (4S) (9H)", 1, 2, 0, "(4S) (9H)", "the deck has no cheat"},
        {"Forty Thieves", "3: 4S 9H KD", 3, 1, 1, "9H KD 4S", "a covered card brought to the top"},
    };
    for (const CheatCase &c : cases) {
        Deal(c.game, 1);
        ClearTable();
        SetPiles(c.piles);
        // With no redeals left, clicking an empty Casino Klondike deck does nothing, so the cheat
        // on it must buy a redeal; games without the counter skip this.
        if (dynamic_cast<CCasinoKlondike *>(game.get()))
            Casino().Deck()->fRedealsLeft = 0;
        // Seeds one undo record, so the check below can tell an accepted cheat (history cleared to
        // 0) from a refused one (still 1).
        gUndoManager.AddMove(2, 1, 3, 1, false);
        // Set before every click; the check below expects it back at 0 whether the cheat was
        // accepted or refused.
        gCheatMode = 1;
        // Card 0 aims at the pile's empty place, which is how the empty deck is clicked.
        game->CheatClick(PointOn(c.pile, c.card));
        EXPECT_EQ(game->fCheatCount, c.cheats) << c.game << ": " << c.what;
        EXPECT_EQ(game->fCheated, c.cheats ? 1 : 0) << c.game << ": " << c.what;
        EXPECT_EQ(Cards(c.pile), c.after) << c.game << ": " << c.what;
        EXPECT_EQ(gUndoManager.fCount, c.cheats ? 0 : 1) << c.game << ": a cheat clears the undo history";
        EXPECT_EQ(gCheatMode, 0) << c.game << ": " << c.what;
    }
    // The bought redeal leaves none, so the next cheat there buys another.
    Deal("Casino Klondike", 1);
    ClearTable();
    // The deck (pile 1) is empty and the waste (pile 9) holds two cards that a bought redeal can
    // return to the deck.
    SetPiles("9: 4S 9H");
    Casino().Deck()->fRedealsLeft = 0;
    game->CheatClick(PointOn(1, 0));
    // The bought redeal is spent at once, so the counter stays at 0.
    EXPECT_EQ(RedealsLeft(), 0);
    // These three clicks turn both redealt cards back to the waste, top card first, and then click
    // the empty deck, which has no redeal left.
    game->Click(PointOn(1, 2));
    game->Click(PointOn(1, 1));
    game->Click(PointOn(1, 0));
    EXPECT_EQ(Count(1), 0) << "no redeal without a cheat";
    // A second cheat buys another redeal: the count goes to 2 and both cards return to the deck.
    game->CheatClick(PointOn(1, 0));
    EXPECT_EQ(game->fCheatCount, 2);
    EXPECT_EQ(Count(1), 2);
}

}  // namespace
