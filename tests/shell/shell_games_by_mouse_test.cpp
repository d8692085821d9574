// test-labels: x11
// The whole program on a virtual display chooses each game of the table of
// games as its Game menu item does, deals it, and plays one move with the
// mouse (how it meets each game's deck: tests/games/GamesByMouse.h): the
// cards land where the game's rules send them, the move is recorded, the
// window shows the table, and no clip of the move's flights is left on the
// window.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <string>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineDrawing.h"
#include "engine/EngineGlobals.h"
#include "games/GameTable.h"
#include "platform/WEXApp.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "shell/flow/GameFlow.h"
#include "engine/WinnableSeeds.h"
#include "shell/app/ZAVApp.h"
#include "shell/table/ZAVWindow.h"
#include "tests/engine/TableText.h"
#include "tests/games/GamesByMouse.h"
#include "tests/support/ParamNames.h"
#include "tests/support/shell/TableInput.h"

// gtest finds it beside the game table's type: the tests are named by the game.
void PrintTo(const GameTableEntry &game, std::ostream *out) { *out << game.name; }

namespace {

struct Move {
    short from = 0, card = 0, to = 0;
};

// A face-up card that the mouse can pick up (with the cards above it) and
// that has a legal target, the lowest piles first; false when there is none.
bool FindMove(Move *move) {
    for (short f = 2; f <= gGame->fNumPiles; f++) {
        CPile *p = gGame->Pile(f);
        const short n = p->GetNumberOfCards();
        for (short j = n; j >= 1 && p->Place(j)->fFaceUp; j--) {
            // Squared piles and the fanned waste offer only their top card.
            WEXRect r;
            p->GetCardRect(j, &r);
            WEXPoint at;
            at.Set(static_cast<short>(r.left + 4), static_cast<short>(r.top + 4));
            short pile, card;
            gGame->WhereIsPoint(at, &pile, &card);
            if (j < n && (pile != f || card != j || f == gGame->fDealToPile))
                continue;
            for (short t = 2; t <= gGame->fNumPiles; t++)
                if (t != f && gGame->ValidMove(f, j, t, gGame->Pile(t)->GetNumberOfCards())) {
                    *move = {f, j, t};
                    return true;
                }
        }
    }
    return false;
}

// The pile counts after the move, where the game does more than lay the
// cards on the target.
using Check = std::function<void(const Move &move, short fromCount, short toCount)>;

// The one winnable deal listed for every game.
constexpr long kSeed = 4321;

// The check of that game, null for a game whose move only lays the cards on
// the target.
Check CheckOf(const char *name) {
    static const std::map<std::string, Check> kChecks = {
        {"Pyramid",
         [](const Move &m, short fromCount, short toCount) {
             const short discarded = gGame->Pile(32)->GetNumberOfCards();
             EXPECT_EQ(gGame->Pile(m.from)->GetNumberOfCards(), fromCount - 1);
             EXPECT_EQ(discarded, m.to == 32 ? 1 : 2) << "a king alone, else a pair";
             if (m.to != 32) {
                 EXPECT_EQ(gGame->Pile(m.to)->GetNumberOfCards(), toCount - 1);
             }
         }},
        {"Montana",
         [](const Move &m, short, short) {
             EXPECT_EQ(gGame->Pile(m.from)->GetNumberOfCards(), 0);
             EXPECT_EQ(gGame->Pile(m.to)->GetNumberOfCards(), 1);
             // A press on a gap shows its cards while the button is held.
             const WEXPoint on = Middle(TopCardRect(m.from));
             Press(on.h, on.v);
             EXPECT_EQ(gMouseTrackingMode, kTrackShowMoves);
             Release(on.h, on.v);
             EXPECT_EQ(gMouseTrackingMode, kTrackNothing);
             EXPECT_EQ(gGame->Pile(m.from)->GetNumberOfCards(), 0);
         }},
        {"Poker Square",
         [](const Move &m, short, short) {
             EXPECT_EQ(gGame->Pile(m.from)->GetNumberOfCards(), 1) << "the cards swap";
             EXPECT_EQ(gGame->Pile(m.to)->GetNumberOfCards(), 1);
         }},
        {"Golf",
         [](const Move &m, short fromCount, short toCount) {
             EXPECT_EQ(m.to, 9) << "the discard pile";
             EXPECT_EQ(gGame->Pile(m.from)->GetNumberOfCards(), fromCount - 1);
             EXPECT_EQ(gGame->Pile(m.to)->GetNumberOfCards(), toCount + 1);
         }},
        // Alisa's card takes the target's place; the card it covers goes to the discards.
        {"Alisa", [](const Move &, short, short) {}},
    };
    auto it = kChecks.find(name);
    return it == kChecks.end() ? nullptr : it->second;
}

class GamesByMouse : public ::testing::TestWithParam<GameTableEntry> {
protected:
    static void SetUpTestSuite() {
        if (!HaveProgramDisplay())
            return;
        idle_ = StartZavHere();
        ASSERT_TRUE(Spin([] { return gGame != nullptr && gGameStarted == 1; }));
        SetFrameClock(TestClock);
    }
    static void TearDownTestSuite() {
        if (!HaveProgramDisplay())
            return;
        SetFrameClock(nullptr);
        QuitZavHere(idle_);
    }
    void SetUp() override {
        if (!HaveProgramDisplay())
            GTEST_SKIP() << "needs an X display";
    }

    // What the game's Game menu item does, the winnable deals on and one deal
    // listed, so that each game meets the same table every run.
    static void Choose(const GameTableEntry &game) {
        const short id = game.id;
        gWinnableGamesOn = 1;
        gWinnableGames[id] = {kSeed};
        gMovedACard = 0;    // nothing to give up
        gAutoPlayUpOn = 0;  // the deal stays as dealt: no card goes off by itself
        DoNewGameStuff(id, 11000, 0, 0);
        ASSERT_TRUE(Spin([] { return gGameStarted == 1; }));
        Settle();
        ASSERT_NE(gGame, nullptr);
        EXPECT_STREQ(gGame->fGameName, game.name);
        EXPECT_EQ(gGameChoice, id);
        gAutoPlayUpOn = 0;
    }

    static guint idle_;
};

guint GamesByMouse::idle_ = 0;

TEST_P(GamesByMouse, ChosenDealtAndPlayedOneMoveByMouse) {
    const MousePlay *play = MousePlayOf(GetParam().name);
    ASSERT_NE(play, nullptr) << "tests/games/GamesByMouse.h says nothing of " << GetParam().name;
    const Check check = CheckOf(play->name);
    Choose(GetParam());
    const short records = gUndoManager.fCount;
    Move move;
    if (play->deck == MouseDeck::kPress && !FindMove(&move)) {
        // No move at the deal: a press on the deck turns it.
        ASSERT_GT(gGame->Pile(1)->GetNumberOfCards(), 0);
        const short deck = gGame->Pile(1)->GetNumberOfCards();
        const WEXPoint at = Middle(TopCardRect(1));
        Press(at.h, at.v);
        Release(at.h, at.v);
        EXPECT_LT(gGame->Pile(1)->GetNumberOfCards(), deck);
        EXPECT_GT(gGame->Pile(gGame->fDealToPile)->GetNumberOfCards(), 0);
        EXPECT_GT(gUndoManager.fCount, records) << "the deck turn is recorded";
        EXPECT_EQ(gMouseTrackingMode, kTrackNothing);
        return;
    }
    for (int turn = 0; turn < 40 && !FindMove(&move); turn++) {
        if (play->deck == MouseDeck::kTurnNoRedeal && gGame->Pile(1)->GetNumberOfCards() == 0)
            break;
        TryFlipDeck();
    }
    ASSERT_TRUE(FindMove(&move));
    CPile *from = gGame->Pile(move.from);
    CPile *to = gGame->Pile(move.to);
    const short fromCount = from->GetNumberOfCards(), toCount = to->GetNumberOfCards();
    const std::string card = CardText(from, move.card);
    const short undos = gUndoManager.fCount;

    // A top card is picked up at its middle, a run near its first card's
    // top left corner; the card lands squarely on the target's top card.
    WEXRect r;
    from->GetCardRect(move.card, &r);
    WEXPoint start = Middle(r);
    if (move.card < fromCount)
        start.Set(static_cast<short>(r.left + 4), static_cast<short>(r.top + 4));
    const WEXRect target = TopCardRect(move.to);
    WEXPoint drop;
    drop.Set(static_cast<short>(target.left + start.h - r.left), static_cast<short>(target.top + start.v - r.top));
    DragFrom(start, drop, 10, 15, true);
    EXPECT_EQ(gMouseTrackingMode, kTrackNothing);

    const std::string where =
        std::to_string(move.from) + ":" + std::to_string(move.card) + " -> " + std::to_string(move.to);
    if (check) {
        check(move, fromCount, toCount);
        if (!play->pairs) {
            EXPECT_EQ(CardText(to, to->GetNumberOfCards()), card) << "the dragged card lies on its target";
        }
    } else {
        const short run = static_cast<short>(fromCount - move.card + 1);
        if (!play->refills || fromCount > run) {
            EXPECT_EQ(from->GetNumberOfCards(), fromCount - run) << where;
        }
        ASSERT_GE(to->GetNumberOfCards(), toCount + 1) << where;
        EXPECT_EQ(CardText(to, static_cast<short>(toCount + 1)), card) << where;
    }
    EXPECT_GT(gUndoManager.fCount, undos) << "the move is recorded";
    Settle();
    ExpectWindowShowsTable(TopCardRect(move.to));

    // Offscreen 2 still reaches the window at the move's target: no clip of
    // the move's own flights is left behind.
    WEXRect place = TopCardRect(move.to);
    gSrcRect = place;
    gDestRect = place;
    IssueDrawing(gOffscreen2, kPaintWhite);
    CopyToWindow(kCopyFromOffscreen2, place);
    const WEXPoint mid = Middle(place);
    EXPECT_EQ(Pixel(gTheWindow->drawable, mid.h, mid.v), Pixel(gOffscreen2->drawable, mid.h, mid.v));
    CopyToWindow(kCopyFromOffscreen1, place);
}

INSTANTIATE_TEST_SUITE_P(EveryGame, GamesByMouse, ::testing::ValuesIn(kGameTable), NamedByParam());

}  // namespace

int main(int argc, char **argv) { return RunProgramTests(argc, argv); }
