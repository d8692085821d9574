// Keys, presses and focus through the table window's handlers, on a dealt
// Klondike drawn into recording views (the deck's flash needs a display).
// test-labels: x11
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "engine/WinnableSeeds.h"
#include "platform/WEXResources.h"
#include "shell/flow/GameFlow.h"
#include "shell/players/Preferences.h"
#include "shell/players/Players.h"
#include "shell/app/ZAVApp.h"
#include "shell/table/ZAVWindow.h"
#include "tests/support/shell/ShellRecordingTable.h"
#include "tests/shell/ShellTestHome.h"

namespace {

constexpr guint kBackSpace = 0xFF08, kShift = 0xFFE1, kControl = 0xFFE3, kMenu = 0xFF67;

// A key's hardware keycode: one per key, whatever Shift makes of it.
guint16 KeycodeOf(guint keyval) { return static_cast<guint16>(g_ascii_tolower(static_cast<gchar>(keyval & 0xFF))); }

void Key(guint keyval, bool press) {
    GdkEventKey event{};
    event.type = press ? GDK_KEY_PRESS : GDK_KEY_RELEASE;
    event.keyval = keyval;
    event.hardware_keycode = KeycodeOf(keyval);
    if (press)
        KeyPress(nullptr, &event, nullptr);
    else
        KeyRelease(nullptr, &event, nullptr);
}

void Tap(guint keyval) {
    Key(keyval, true);
    Key(keyval, false);
}

bool gHaveDisplay = false;

class Input : public ::testing::Test {
protected:
    // A preferences file in the test's HOME: one that cannot be written is told about at idle.
    static void SetUpTestSuite() { UseTestHomeAndData(); }
    void SetUp() override {
        if (!gHaveDisplay)
            GTEST_SKIP() << "needs an X display";
        GetPreferences();
        if (gNumPlayers == 0)
            AddOnePlayer("Ann", 0);
        gGameChoice = kKlondikeId;
        gAutoPlayUpOn = 0;
        gShowPlayableCards = 0;
        gMouseTrackingMode = kTrackNothing;
        gWinnableGames[kKlondikeId] = {12345};  // one listed deal: the same table at every run
        gWinnableGamesOn = 1;
        StartAGame(0, 0);
        ASSERT_NE(gGame, nullptr);
        ASSERT_EQ(gGameStarted, 1);
    }
    void TearDown() override {
        if (!gHaveDisplay)
            return;
        WindowFocusOut(nullptr, nullptr, nullptr);  // forgets held keys
        gTheCardList.ICardList();
        gTheCardList.fHiliteNumber = 0;
        gTheCardList.fHeldKey = ' ';
        delete gGame;
        gGame = nullptr;
        gGameStarted = 0;
    }
    short Deck() const { return gGame->Pile(1)->GetNumberOfCards(); }
    ShellRecordingTable table;
};

TEST_F(Input, SpaceTurnsTheDeckAndBackspaceTakesItBack) {
    short before = Deck();
    Tap(' ');
    EXPECT_EQ(Deck(), before - 3);
    Tap(kBackSpace);
    EXPECT_EQ(Deck(), before);
}

TEST_F(Input, AHeldKeyActsOnceHoweverOftenItRepeats) {
    short before = Deck();
    Key(' ', true);
    Key(' ', true);  // auto-repeat
    Key(' ', true);
    Key(' ', false);
    EXPECT_EQ(Deck(), before - 3);
    Tap(' ');
    EXPECT_EQ(Deck(), before - 6);
}

TEST_F(Input, ValueAndSuitKeysHiliteUntilTheirRelease) {
    struct Case {
        guint key;
        short hilite;
    };
    const Case cases[] = {{'k', 13}, {'a', 1}, {'0', 10}, {'s', -1}, {'h', -4}};
    for (const Case &c : cases) {
        Key(c.key, true);
        EXPECT_EQ(gTheCardList.GetHiliteNumber(), c.hilite) << static_cast<char>(c.key);
        Key('x', false);  // another key's release leaves it
        EXPECT_EQ(gTheCardList.GetHiliteNumber(), c.hilite);
        Key(c.key, false);
        EXPECT_EQ(gTheCardList.GetHiliteNumber(), 0);
    }
}

TEST_F(Input, AReleaseThatShiftChangedStillEndsItsKey) {
    // k pressed, Shift pressed, the release arrives as K.
    Key('k', true);
    EXPECT_EQ(gTheCardList.GetHiliteNumber(), 13);
    Key(kShift, true);
    Key('K', false);
    Key(kShift, false);
    EXPECT_EQ(gTheCardList.GetHiliteNumber(), 0);
    Key('k', true);  // a new press, not a repeat
    EXPECT_EQ(gTheCardList.GetHiliteNumber(), 13);
    Key('k', false);
}

// Picks up the waste card, presses key meanwhile and drops the card far from
// any pile, so that it goes back; the key acts only at the release.
void DragWasteWhilePressing(guint key, short *deckDuringDrag) {
    gThrowsAllowed = 0;  // a fast release would throw the card onto a pile
    CPile *waste = gGame->Pile(2);
    WEXRect card;
    waste->GetCardRect(waste->GetNumberOfCards(), &card);
    static guint32 time = 0;
    GdkEventButton press{};
    press.type = GDK_BUTTON_PRESS;
    press.time = time += 1000;  // a drag each, never a double-click
    press.x = card.left + 5;
    press.y = card.top + 5;
    GtkMouseDown(nullptr, &press, nullptr);
    ASSERT_NE(gMouseTrackingMode, kTrackNothing);
    Tap(key);
    *deckDuringDrag = gGame->Pile(1)->GetNumberOfCards();
    GdkEventMotion motion{};
    motion.x = gWindowWidth - 5;
    motion.y = gWindowHeight - 5;
    motion.state = GDK_BUTTON1_MASK;
    WindowMotionEvent(nullptr, &motion, nullptr);
    GdkEventButton release{};
    release.type = GDK_BUTTON_RELEASE;
    release.x = motion.x;
    release.y = motion.y;
    GtkMouseUp(nullptr, &release, nullptr);
    EXPECT_EQ(gMouseTrackingMode, kTrackNothing);
}

TEST_F(Input, UndoAndDeckKeysWaitUntilTheDragEnds) {
    short start = Deck();
    Tap(' ');
    Tap(' ');
    short during = 0;
    DragWasteWhilePressing(kBackSpace, &during);
    EXPECT_EQ(during, start - 6);
    EXPECT_EQ(Deck(), start - 3);  // undone after the release
    DragWasteWhilePressing(' ', &during);
    EXPECT_EQ(during, start - 3);
    EXPECT_EQ(Deck(), start - 6);
}

TEST_F(Input, ModifiersAloneAndHeldMenuOrControlDoNothing) {
    short before = Deck();
    gCurrentKeyPressed = 'q';
    Key(kShift, true);
    EXPECT_EQ(gIsShiftPressed, 1);
    EXPECT_EQ(GetModifierBits(), 1);
    Key(kShift, false);
    EXPECT_EQ(gCurrentKeyPressed, 'q');  // modifiers never reach the keystroke

    Key(kMenu, true);
    Tap(' ');
    Key(kMenu, false);
    Key(kControl, true);
    Tap('k');
    Key(kControl, false);
    EXPECT_EQ(Deck(), before);
    EXPECT_EQ(gTheCardList.GetHiliteNumber(), 0);
}

TEST_F(Input, FocusLossForgetsModifiersAndPointer) {
    Key(kShift, true);
    Key(kControl, true);
    gWEXMouseX = 40;
    WindowFocusOut(nullptr, nullptr, nullptr);
    EXPECT_EQ(GetModifierBits(), 0);
    EXPECT_EQ(gWEXMouseX, -1);
    EXPECT_EQ(gWEXMouseY, -1);
}

TEST_F(Input, OnlySinglePressesInIdleTrackingReachTheTable) {
    WEXRect deck;
    gGame->Pile(1)->GetCardRect(gGame->Pile(1)->GetNumberOfCards(), &deck);
    GdkEventButton press{};
    press.x = deck.left + 5;
    press.y = deck.top + 5;
    short before = Deck();

    press.type = GDK_2BUTTON_PRESS;  // GDK's extra event after a quick second press
    GtkMouseDown(nullptr, &press, nullptr);
    EXPECT_EQ(Deck(), before);

    press.type = GDK_BUTTON_PRESS;
    gMouseTrackingMode = kTrackButton;
    GtkMouseDown(nullptr, &press, nullptr);
    EXPECT_EQ(Deck(), before);
    gMouseTrackingMode = kTrackNothing;

    GtkMouseDown(nullptr, &press, nullptr);
    EXPECT_EQ(Deck(), before - 3);
    EXPECT_EQ(gTheWindow->fLastClick.h, deck.left + 5);
    GdkEventButton release = press;
    release.type = GDK_BUTTON_RELEASE;
    GtkMouseUp(nullptr, &release, nullptr);
    EXPECT_EQ(gMouseTrackingMode, kTrackNothing);
}

// A click sends a card; the second press of a double-click on it must not
// send the card it uncovered.
TEST_F(Input, TheSecondPressOfADoubleClickAfterAMoveIsIgnored) {
    short from = 0, to = 0, toIdx = 0;
    for (short f = 2; f <= 8 && !from; f++)
        if (gGame->Pile(f)->GetNumberOfCards() > 1 &&
            gGame->FindValidMove(f, gGame->Pile(f)->GetNumberOfCards(), &to, &toIdx))
            from = f;
    ASSERT_NE(from, 0) << "the listed deal sends a card from a pile of two or more by a click";
    CPile *pile = gGame->Pile(from);
    const short cards = pile->GetNumberOfCards();
    WEXRect top;
    pile->GetCardRect(cards, &top);
    gint doubleTime = 250;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &doubleTime, nullptr);
    auto click = [&](guint32 time, short dh) {
        GdkEventButton e{};
        e.type = GDK_BUTTON_PRESS;
        e.time = time;
        e.x = top.left + 5 + dh;
        e.y = top.top + 5;
        GtkMouseDown(nullptr, &e, nullptr);
        const bool tracked = gMouseTrackingMode != kTrackNothing;
        e.type = GDK_BUTTON_RELEASE;
        GtkMouseUp(nullptr, &e, nullptr);
        return tracked;
    };
    ASSERT_TRUE(click(50000, 0));
    ASSERT_EQ(pile->GetNumberOfCards(), cards - 1);
    const short uncovered = pile->Place(cards - 1)->fFaceUp;
    EXPECT_FALSE(click(50000 + doubleTime, 3)) << "the second press of the double-click";
    EXPECT_EQ(pile->GetNumberOfCards(), cards - 1);
    EXPECT_EQ(pile->Place(cards - 1)->fFaceUp, uncovered);
    // Later or farther, a press acts again.
    EXPECT_TRUE(click(50000 + 2 * doubleTime + 1, 0));
}

using Lit = std::vector<std::pair<short, short>>;  // (pile, card) of each lit card

Lit LitCards() {
    Lit lit;
    for (short i = 0; i < gTheCardList.fCount; i++)
        lit.emplace_back(gTheCardList.fEntries[i].h, gTheCardList.fEntries[i].v);
    return lit;
}

// Clicks the top card of pile, at a time of its own: never a double-click.
void ClickTopCard(short pile) {
    static guint32 time = 100000;
    CPile *p = gGame->Pile(pile);
    WEXRect top;
    p->GetCardRect(p->GetNumberOfCards(), &top);
    GdkEventButton e{};
    e.type = GDK_BUTTON_PRESS;
    e.time = time += 5000;
    e.x = top.left + 5;
    e.y = top.top + 5;
    GtkMouseDown(nullptr, &e, nullptr);
    e.type = GDK_BUTTON_RELEASE;
    GtkMouseUp(nullptr, &e, nullptr);
}

// Backspace shows after its undo the hilite the undone table calls for, as
// Edit > Undo does: the playable cards come back lit also when the move had
// left none to light, and a held value key's hilite stays, worked out anew.
TEST_F(Input, BackspaceRelightsWhatTheUndoneTableHolds) {
    constexpr short kGolfId = 11;
    gGameChoice = kGolfId;
    gShowPlayableCards = 1;
    // A listed Golf deal whose first lit card, sent to the foundation, leaves no other that fits.
    Lit dealt;
    short from = 0;
    for (long seed = 1; seed <= 60 && !from; seed++) {
        gWinnableGames[kGolfId] = {seed};
        StartAGame(0, 0);
        ASSERT_EQ(gGameStarted, 1);
        gApp.Idle();
        dealt = LitCards();
        if (dealt.empty())
            continue;
        ClickTopCard(dealt[0].first);
        gApp.Idle();
        if (gCanDoUndo == 1 && LitCards().empty())
            from = dealt[0].first;
    }
    ASSERT_NE(from, 0) << "no listed Golf deal leaves nothing lit after its first move";
    ASSERT_EQ(gTheCardList.GetHiliteNumber(), CCardList::kAllMoves);

    Tap(kBackSpace);
    gApp.Idle();
    EXPECT_EQ(LitCards(), dealt) << "the dealt table's playable cards, lit again";

    // Sent again, then undone with a value key held: its hilite stays, on the undone table.
    short value = 0, suit = 0;
    gGame->Pile(from)->GetCardInfo(gGame->Pile(from)->GetNumberOfCards(), &value, &suit);
    ClickTopCard(from);
    const guint key = value == 10 ? '0' : value == 1 ? 'a' : value > 10 ? "jqk"[value - 11] : '0' + value;
    Key(key, true);
    ASSERT_EQ(gTheCardList.GetHiliteNumber(), value);
    Tap(kBackSpace);
    EXPECT_EQ(gTheCardList.GetHiliteNumber(), value);
    const Lit afterUndo = LitCards();
    Key(key, false);
    Key(key, true);  // the same key pressed on the undone table
    EXPECT_EQ(afterUndo, LitCards());
    Key(key, false);
}

TEST_F(Input, APressWithoutAStartedDealOnlyRecordsThePoint) {
    gGameStarted = 0;
    short before = Deck();
    WEXRect deck;
    gGame->Pile(1)->GetCardRect(gGame->Pile(1)->GetNumberOfCards(), &deck);
    WEXPoint p;
    p.Set(static_cast<short>(deck.left + 5), static_cast<short>(deck.top + 5));
    gTheWindow->Click(p, 0, 0);
    EXPECT_EQ(Deck(), before);
    EXPECT_EQ(gTheWindow->fLastClick.v, p.v);
}

TEST_F(Input, IdleWaitsForTheDragAndForTheNewGame) {
    gShowScore = 1;
    gGame->fLastShownScore = 99;  // the score box is due for a redraw
    gMouseTrackingMode = kTrackCardDrag;
    gApp.Idle();
    EXPECT_EQ(gGame->fLastShownScore, 99);
    gMouseTrackingMode = kTrackNothing;
    gApp.Idle();
    EXPECT_EQ(gGame->fLastShownScore, gGame->Score());

    // A dialog inside the game factory lets idle run between two games.
    CGame *game = gGame;
    gGame = nullptr;
    gApp.Idle();
    gGame = game;
    gShowScore = 0;
}

}  // namespace

int main(int argc, char **argv) {
    gHaveDisplay = gtk_init_check(&argc, &argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
