/*
 * Tests each intermediate game class on the fixture's table. On<Base> lets an embedded FixtureGame
 * build and deal, then Adopt moves its piles and counts into the Base object and leaves the
 * fixture with none, so each pile belongs to one game. Make builds one game, deals it and makes it
 * gGame, so the game made last is current. ValidMove is fixed: any non-foundation pile may move to
 * pile 3 or to pile 6 or above, never onto itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/CCardList.h"
#include "engine/CIntermediateGames.h"
#include "tests/engine/EngineFixtureGame.h"

namespace {

// The fixture's table under each intermediate class: foundations 6 and 7
// take anything, pile 3 takes anything, the rest nothing.
template <typename Base>
class On : public Base {
public:
    // Adopt must follow ITheGame, since the piles exist only once the fixture has built them.
    void ITheGame(unsigned char restoring) override {
        fixture.ITheGame(restoring);
        Adopt();
    }
    bool ValidMove(short fromPile, short, short toPile, short) override {
        return toPile != fromPile && fromPile < this->fFirstFoundation && (toPile == 3 || toPile >= 6);
    }
    // Takes over the fixture's piles and numbers.
    void Adopt() {
        this->fNumPiles = fixture.fNumPiles;
        this->fFirstFoundation = fixture.fFirstFoundation;
        this->fNumFoundations = fixture.fNumFoundations;
        this->fDealToPile = fixture.fDealToPile;
        // Each pointer is nulled in the fixture and its pile count zeroed, so the moved piles are
        // reachable only from this game.
        for (short i = 1; i <= fixture.fNumPiles; i++) {
            this->fPiles[i] = fixture.fPiles[i];
            fixture.fPiles[i] = nullptr;
        }
        fixture.fNumPiles = 0;
    }
    FixtureGame fixture;
};

class IntermediateTest : public FixtureTest {
protected:
    template <typename Base>
    std::unique_ptr<On<Base>> Make() {
        auto g = std::make_unique<On<Base>>();
        g->ITheGame(0);
        gGame = g.get();
        return g;
    }
};

struct SafeCase {
    const char *foundations[2];
    const char *card;
    bool type1, type2;
};

// The top of the lowest foundation is 0 when both are empty and 3 with spades to 3S. Type 1 and
// red-black treat a card safe up to that top + 2 (2S, then 5H), type 2 up to top + 1 (AS, then
// 4H). CAutoPlayAlwaysGame calls every move safe.
TEST_F(IntermediateTest, SafetyByTheLowestFoundation) {
    auto t1 = Make<CSmartAutoPlayGameType1>();
    auto t2 = Make<CSmartAutoPlayGameType2>();
    auto rb = Make<CSmartAutoPlayRedBlackGame>();
    auto always = Make<CAutoPlayAlwaysGame>();
    // clang-format off
    const SafeCase cases[] = {
        {{"", ""}, "AS", true, true},          {{"", ""}, "2S", true, false},
        {{"", ""}, "3S", false, false},        {{"AS 2S 3S", "AC 2C 3C 4C 5C"}, "4H", true, true},
        {{"AS 2S 3S", "AC 2C 3C 4C 5C"}, "5H", true, false}, {{"AS 2S 3S", "AC 2C 3C 4C 5C"}, "6H", false, false},
    };
    // clang-format on
    for (const SafeCase &c : cases) {
        // Every game gets the same cards, so the four answers compare on one table.
        for (auto *g : std::initializer_list<CGame *>{t1.get(), t2.get(), rb.get(), always.get()}) {
            SetPileCards(g->Pile(6), c.foundations[0]);
            SetPileCards(g->Pile(7), c.foundations[1]);
            SetPileCards(g->Pile(2), c.card);
        }
        SCOPED_TRACE(c.card);
        EXPECT_EQ(t1->IsMoveSafe(2, 1), c.type1);
        EXPECT_EQ(rb->IsMoveSafe(2, 1), c.type1);
        EXPECT_EQ(t2->IsMoveSafe(2, 1), c.type2);
        EXPECT_TRUE(always->IsMoveSafe(2, 1));
    }
    // Without foundations every move is safe.
    t2->fNumFoundations = 0;
    SetPileCards(t2->Pile(2), "KS");
    EXPECT_TRUE(t2->IsMoveSafe(2, 1));
}

TEST_F(IntermediateTest, TypeThreeMovesOnlyTheOneMoveOnTheTable) {
    auto g = Make<CSmartAutoPlayGameType3>();
    SetPileCards(g->Pile(2), "5H");
    // 5H alone is the only move on the table and is safe. Adding 6C on pile 4 makes a second move,
    // and it is no longer safe.
    EXPECT_TRUE(g->IsMoveSafe(2, 1));
    SetPileCards(g->Pile(4), "6C");
    EXPECT_FALSE(g->IsMoveSafe(2, 1));
}

TEST_F(IntermediateTest, PileDragHintsTryEveryFaceUpCard) {
    auto g = Make<CPileDragGame>();
    SetPileCards(g->Pile(2), "(4D) 7S 6H");
    SetPileCards(g->Pile(4), "KC");
    // Pile drag counts each face-up card as a move of its own.
    EXPECT_EQ(g->CountValidMoves(), 3) << "7S, 6H and KC; never the face-down card";
    gTheCardList.ICardList();
    g->HiliteAllMoves();
    ASSERT_EQ(gTheCardList.fCount, 3);
    EXPECT_EQ(gTheCardList.fEntries[0].h, 2);
    EXPECT_EQ(gTheCardList.fEntries[0].v, 2);
    // The first entry is pile 2 card 2, the 7S, with foundation kind 10.
    EXPECT_EQ(gTheCardList.fKinds[0], 10) << "a foundation takes it first";
    gTheCardList.ICardList();
}

TEST_F(IntermediateTest, PileDrag2HintsABottomKingAsAMoveToAnEmptyPile) {
    auto g = Make<CPileDragGame2>();
    SetPileCards(g->Pile(2), "KS");  // bottom of a pile
    SetPileCards(g->Pile(5), "KD");  // the deal-to pile
    SetPileCards(g->Pile(4), "(2C) KH");
    gTheCardList.ICardList();
    g->HiliteAllMoves();
    ASSERT_EQ(gTheCardList.fCount, 3);
    // Only a king at the bottom of a pile other than the deal-to pile 5 gets the empty-pile kind
    // 1.
    EXPECT_EQ(gTheCardList.fKinds[0], 1) << "king at the bottom of pile 2";
    EXPECT_EQ(gTheCardList.fKinds[1], 10) << "a king not at the bottom";
    EXPECT_EQ(gTheCardList.fKinds[2], 10) << "a king on the deal-to pile";
    EXPECT_EQ(g->CountValidMoves(), 3);
    gTheCardList.ICardList();
}

}  // namespace
