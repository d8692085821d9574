// Every menu command through ZAVMenu::DoCmd and the item widgets on a real
// menu bar: its effect, and the marks, labels and sensitivity afterwards.
// test-labels: x11
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CSavedGame.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "games/GameTable.h"
#include "platform/WEXResources.h"
#include "shell/flow/GameClasses.h"
#include "shell/flow/GameFlow.h"
#include "shell/music/Music.h"
#include "shell/players/Players.h"
#include "shell/players/Preferences.h"
#include "shell/questions/Questions.h"
#include "shell/table/ZAVMenu.h"
#include "tests/support/shell/ShellRecordingTable.h"
#include "tests/shell/ShellTestHome.h"

namespace {

bool gHaveDisplay = false;
std::vector<std::string> gMade;  // the games dealt, by name
std::vector<short> gAsked;       // the questions asked
short gAnswer = 1;

CGame *CountingMaker(const char *name) {
    gMade.push_back(name);
    return MakeGameByName(name);
}

short Answer(short question) {
    gAsked.push_back(question);
    return gAnswer;
}

GtkWidget *Item(long key) {
    WEXMenuItem *item = gZAVMenu.FindItem(key);
    return item ? item->widget : nullptr;
}
bool Sensitive(long key) { return GTK_WIDGET_SENSITIVE(Item(key)); }
bool Marked(long key) { return gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(Item(key))); }
std::string Label(long key) {
    char text[256];
    gZAVMenu.GetText(key, text, sizeof text);
    return text;
}

class Menus : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!gHaveDisplay)
            return;
        // Each suite starts as a new process would: the players, options and
        // deals of a suite run before it in the same process are forgotten.
        ForgetThePreferences();
        InitializeDB(ZAV_BUILT_DATA "/ZAV.txt");
        table = new ShellRecordingTable;
        table->window.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        table->window.box = gtk_vbox_new(FALSE, 0);
        gtk_container_add(GTK_CONTAINER(table->window.window), table->window.box);
        GetPreferences();
        AddOnePlayer("Ann", 0);
        gZAVMenu.Init(666);
    }
    void SetUp() override {
        if (!gHaveDisplay)
            GTEST_SKIP() << "needs an X display";
        gGameMakerForTest = CountingMaker;
        gQuestionAnswerer = Answer;
        gAnswer = 1;
        gGameChoice = kKlondikeId;
        gAutoPlayUpOn = 0;
        gShowPlayableCards = 0;
        gWinnableGamesOn = 0;
        gPlayRandomGames = 0;
        gAskIfTheyWantToGiveUp = 1;
        gShowStatsAfterGame = 0;  // giving up would wait on the statistics window
        gPlayingChallengeGame = 0;
        gCheatMode = 0;
        gMouseTrackingMode = kTrackNothing;
        // The marks follow, as the program keeps them: a random game an
        // earlier case dealt keeps its mark otherwise.
        FixGameMenu();
        StartAGame(0, 0);
        ASSERT_NE(gGame, nullptr);
        gMade.clear();
        gAsked.clear();
    }
    void TearDown() override {
        if (!gHaveDisplay)
            return;
        gGameMakerForTest = nullptr;
        gQuestionAnswerer = nullptr;
        gTheCardList.fHiliteNumber = 0;
        delete gGame;
        gGame = nullptr;
        gGameStarted = 0;
    }
    static short Deck() { return gGame->Pile(1)->GetNumberOfCards(); }
    static ShellRecordingTable *table;
};
ShellRecordingTable *Menus::table = nullptr;

TEST_F(Menus, UndoAndRedoFollowTheHistory) {
    EXPECT_FALSE(Sensitive(100));  // nothing to undo after a deal
    EXPECT_FALSE(Sensitive(101));
    short before = Deck();
    gGame->FlipDeck(0);
    EXPECT_TRUE(Sensitive(100));
    gZAVMenu.DoCmd(100);
    EXPECT_EQ(Deck(), before);
    EXPECT_FALSE(Sensitive(100));
    EXPECT_TRUE(Sensitive(101));
    gZAVMenu.DoCmd(101);
    EXPECT_EQ(Deck(), before - 3);
    EXPECT_TRUE(Sensitive(100));
    EXPECT_FALSE(Sensitive(101));
}

TEST_F(Menus, FileCommandsDealAndRestart) {
    gGame->FlipDeck(0);
    gMovedACard = 1;
    gAnswer = 0;  // keeps the deal in play
    gZAVMenu.DoCmd(0);
    EXPECT_EQ(gAsked, std::vector<short>{11000});
    EXPECT_TRUE(gMade.empty());
    gAnswer = 1;
    gZAVMenu.DoCmd(0);
    EXPECT_EQ(gMade, std::vector<std::string>{GameNameOfId(kKlondikeId)});
    int seed = gGame->fDealSeed;
    gGame->FlipDeck(0);
    gZAVMenu.DoCmd(2);  // restart: the same deal, no question
    EXPECT_EQ(gGame->fDealSeed, seed);
    EXPECT_EQ(gAsked.size(), 2u);  // the second new deal's question only

    delete gGame;
    gGame = nullptr;
    gMade.clear();
    gZAVMenu.DoCmd(2);  // no game: nothing
    EXPECT_TRUE(gMade.empty());
}

// A Montana redeal after a move leaves the deal played: New asks to give it
// up, and the deal is counted.
TEST_F(Menus, AMontanaDealRedealtAfterAMoveIsGivenUpAndCounted) {
    const short montana = 13;
    gGameChoice = montana;
    StartAGame(0, 0);
    ASSERT_STREQ(gGame->fGameName, "Montana");
    bool moved = false;
    for (short space = 2; space <= 53 && !moved; space++)
        moved = gGame->Pile(space)->GetNumberOfCards() == 1 && gGame->DoubleClick(space, 1);
    ASSERT_TRUE(moved);
    gGame->FlipDeck(0);  // the Space key
    EXPECT_EQ(gMovedACard, 1) << "the table shows Give up";
    const long played = gPlayer->fGamesPlayed[montana];
    gZAVMenu.DoCmd(0);
    EXPECT_EQ(gAsked, std::vector<short>{11000});
    EXPECT_EQ(gPlayer->fGamesPlayed[montana], played + 1) << "the deal given up is counted";
}

// Every card on the table, pile by pile.
std::string Cards() {
    std::string cards;
    for (short p = 1; p <= gGame->fNumPiles; p++) {
        CPile *pile = gGame->Pile(p);
        for (short c = 1; c <= pile->GetNumberOfCards(); c++) {
            short value, suit;
            pile->GetCardInfo(c, &value, &suit);
            cards += std::to_string(value) + "/" + std::to_string(suit) + " ";
        }
        cards += "| ";
    }
    return cards;
}

// A card sent where it goes by a double click, or else the Space key.
void PlayAMove() {
    for (short p = 2; p <= gGame->fNumPiles; p++) {
        const short top = gGame->Pile(p)->GetNumberOfCards();
        if (top > 0 && gGame->DoubleClick(p, top))
            return;
    }
    gGame->FlipDeck(0);
}

// The program ends as at a quit, and starts again as a new process: no game,
// nothing moved, an empty history, then the players and the saved deal.
void QuitAndStartAgain() {
    SavePrefsData();
    ClosePreferences();
    delete gGame;
    gGame = nullptr;
    gGameStarted = 0;
    gGameWon = 0;
    gUndoManager.IUndoManager();
    GetPreferences();
    ASSERT_GT(CountPlayerRecords(), 0) << "the players were kept";
    SetUpPlayers();
    ASSERT_TRUE(gSavedGame.HasGame());
    gGameChoice = gSavedGame.fGameID;
    StartAGame(1, 0);
}

// Menus over a preferences file that is kept, as a quit needs.
class MenusOnAKeptFile : public Menus {
protected:
    static void SetUpTestSuite() {
        if (gHaveDisplay)
            UseTestHomeAndData();
        Menus::SetUpTestSuite();
    }
};

// A deal comes back with its undo history (a restart rewinds it) unless a
// redeal of Montana or Three Shuffles emptied it, or the restart is of a
// cheated deal; a deal that was played still shows Give up, asks before New
// Game and counts as lost, whether it comes back after a quit, a restart or
// another player, with its history or with a new one.
TEST_F(MenusOnAKeptFile, APlayedDealThatComesBackStaysPlayed) {
    if (gNumPlayers < 2)
        AddOnePlayer("Bob", 0);
    const short montana = 13, threeShuffles = 18;
    enum Way { kQuit, kRestart, kOtherPlayer };
    struct Case {
        short game;
        int play;  // 0: untouched, 1: a move, 2: a move and a redeal
        Way way;
        bool cheated;
    } cases[] = {{montana, 1, kQuit, false},          {montana, 2, kRestart, false},
                 {montana, 1, kOtherPlayer, false},   {montana, 0, kQuit, false},
                 {montana, 0, kOtherPlayer, false},   {threeShuffles, 2, kQuit, false},
                 {threeShuffles, 1, kRestart, false}, {threeShuffles, 2, kOtherPlayer, false},
                 {threeShuffles, 0, kQuit, false},    {kKlondikeId, 1, kRestart, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "game " << c.game << ", play " << c.play << ", way " << c.way);
        ChangeCurrentPlayer("Ann", 1);
        gGameChoice = c.game;
        StartAGame(0, 0);
        ASSERT_STREQ(gGame->fGameName, GameNameOfId(c.game));
        if (c.play >= 1)
            PlayAMove();
        if (c.play == 2)
            gGame->FlipDeck(0);  // the Space key redeals
        ASSERT_EQ(gMovedACard, c.play > 0 ? 1 : 0);
        gGame->fCheated = c.cheated;
        const std::string cards = Cards();
        const int seed = gGame->fDealSeed;
        const bool kept = gUndoManager.fCount > 0 && !(c.way == kRestart && c.cheated);

        if (c.way == kQuit) {
            QuitAndStartAgain();
        } else if (c.way == kRestart) {
            gZAVMenu.DoCmd(2);
        } else {
            const short other = FindPlayerIndex("Ann") == 0 ? 1 : 0;
            gZAVMenu.DoCmd(404 + other);
            gZAVMenu.DoCmd(404 + FindPlayerIndex("Ann"));
        }
        ASSERT_STREQ(gPlayer->fName, "Ann");
        ASSERT_STREQ(gGame->fGameName, GameNameOfId(c.game));
        EXPECT_EQ(gGame->fDealSeed, seed);
        if (c.way != kRestart) {
            EXPECT_EQ(Cards(), cards) << "the same cards";
        }
        EXPECT_EQ(Sensitive(100), kept && c.way != kRestart) << "undo, with the history kept: " << kept;
        EXPECT_EQ(Sensitive(101), kept && c.way == kRestart) << "redo, with the history kept: " << kept;
        EXPECT_EQ(gGame->fCheated, c.cheated);
        gTheWindow->UpdateButtons();  // as idle does
        EXPECT_EQ(gTheWindow->fGiveUpButton.IsVisibile(), c.play > 0);
        EXPECT_EQ(gTheWindow->fNewGameButton.IsVisibile(), c.play == 0);

        const long played = gPlayer->fGamesPlayed[c.game], wins = gPlayer->fWins[c.game];
        gAsked.clear();
        gZAVMenu.DoCmd(0);
        EXPECT_EQ(gAsked, c.play > 0 ? std::vector<short>{11000} : std::vector<short>{});
        EXPECT_EQ(gPlayer->fGamesPlayed[c.game], played + (c.play > 0 ? 1 : 0)) << "a played deal is lost";
        EXPECT_EQ(gPlayer->fWins[c.game], wins);
    }
}

// Music off moves to the next song of the player's own order, wrapping there.
TEST_F(Menus, MusicOffGoesOnWithTheNextSongOfThePlayersOrder) {
    struct Case {
        short order, current, next;
    };
    for (const Case &c : {Case{3, 2, 0}, Case{3, 0, 1}, Case{0, 4, -1}}) {
        gPlayer->fNumPlayOrder = c.order;
        gCurrentSong = c.current;
        gMusicOn = 1;
        gZAVMenu.DoCmd(205);
        EXPECT_EQ(gMusicOn, 0);
        EXPECT_EQ(gCurrentSong, c.next) << c.order << " songs, at " << c.current;
    }
    gPlayer->fNumPlayOrder = 0;
    gCurrentSong = -1;
}

TEST_F(Menus, OptionChecksToggleTheirOptionAndMark) {
    gZAVMenu.DoCmd(203);
    EXPECT_EQ(gShowPlayableCards, 1);
    EXPECT_TRUE(Marked(203));
    gZAVMenu.DoCmd(203);
    EXPECT_EQ(gShowPlayableCards, 0);
    EXPECT_FALSE(Marked(203));

    // Winnable deals: refusing the question keeps the option and the deal.
    gMovedACard = 1;
    gAnswer = 0;
    gZAVMenu.DoCmd(206);
    EXPECT_EQ(gAsked, std::vector<short>{11004});
    EXPECT_EQ(gWinnableGamesOn, 0);
    EXPECT_FALSE(Marked(206));
    EXPECT_TRUE(gMade.empty());
    gAnswer = 1;
    gZAVMenu.DoCmd(206);
    EXPECT_EQ(gWinnableGamesOn, 1);
    EXPECT_TRUE(Marked(206));
    EXPECT_EQ(gMade.size(), 1u);
    gMovedACard = 1;
    gZAVMenu.DoCmd(206);
    EXPECT_EQ(gAsked.back(), 11005);
    EXPECT_EQ(gWinnableGamesOn, 0);

    // Random games: on deals at once, off never deals.
    gMade.clear();
    gZAVMenu.DoCmd(301);
    EXPECT_EQ(gPlayRandomGames, 1);
    EXPECT_TRUE(Marked(301));
    size_t dealt = gMade.size();
    EXPECT_GE(dealt, 1u);  // a game without its class yet falls back to Klondike
    gZAVMenu.DoCmd(301);
    EXPECT_EQ(gPlayRandomGames, 0);
    EXPECT_FALSE(Marked(301));
    EXPECT_EQ(gMade.size(), dealt);
}

TEST_F(Menus, AGameItemDealsThatGameOnceAndTheMarkFollows) {
    const short game = 5;
    gtk_menu_item_activate(GTK_MENU_ITEM(Item(303 + game)));  // as a click does: activate, then toggled
    ASSERT_FALSE(gMade.empty());
    EXPECT_EQ(gMade.front(), GameNameOfId(game));
    EXPECT_EQ(std::count(gMade.begin(), gMade.end(), GameNameOfId(game)), 1);
    // The mark follows the game dealt (Klondike when the class is not built yet).
    EXPECT_TRUE(Marked(303 + gGameChoice));
    EXPECT_EQ(Marked(303 + game), gGameChoice == game);
    // The marked game again, and the program's own mark changes: no command.
    size_t dealt = gMade.size();
    gtk_menu_item_activate(GTK_MENU_ITEM(Item(303 + gGameChoice)));
    gGameChoice = kKlondikeId;
    FixGameMenu();
    gGameChoice = game;
    FixGameMenu();
    EXPECT_EQ(gMade.size(), dealt);
    EXPECT_TRUE(Marked(303 + game));
    gGameChoice = kKlondikeId;

    // Random games are switched off by choosing a game.
    gPlayRandomGames = 1;
    FixGameMenu();
    gMade.clear();
    gZAVMenu.DoCmd(303 + kKlondikeId);
    EXPECT_EQ(gPlayRandomGames, 0);
    EXPECT_FALSE(Marked(301));
    EXPECT_EQ(gMade, std::vector<std::string>{GameNameOfId(kKlondikeId)});
}

TEST_F(Menus, ACheckItemClickedActsOnce) {
    gtk_menu_item_activate(GTK_MENU_ITEM(Item(203)));
    EXPECT_EQ(gShowPlayableCards, 1);
    EXPECT_TRUE(Marked(203));
    gtk_menu_item_activate(GTK_MENU_ITEM(Item(203)));
    EXPECT_EQ(gShowPlayableCards, 0);
    EXPECT_FALSE(Marked(203));
}

TEST_F(Menus, CheatAsksItsGamesQuestionUnlessCheatedOrInAChallenge) {
    struct Case {
        const char *what;
        unsigned char cheated, challenge;
        short answer;
        std::vector<short> asked;
        unsigned char mode;
    } cases[] = {{"asked, yes", 0, 0, 1, {static_cast<short>(11100 + kKlondikeId)}, 1},
                 {"asked, no", 0, 0, 0, {static_cast<short>(11100 + kKlondikeId)}, 0},
                 {"already cheated", 1, 0, 0, {}, 1},
                 {"challenge", 0, 1, 1, {9795}, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        gAsked.clear();
        gCheatMode = 0;
        gGame->fCheated = c.cheated;
        gPlayingChallengeGame = c.challenge;
        gAnswer = c.answer;
        gZAVMenu.DoCmd(201);
        EXPECT_EQ(gAsked, c.asked);
        EXPECT_EQ(gCheatMode, c.mode);
    }
}

TEST_F(Menus, PlayerItemsSwitchPlayerAndNameTheDeleteItem) {
    if (gNumPlayers < 2)
        AddOnePlayer("Bob", 0);
    const std::string second = gPlayers[1].fName;  // Bob, or a player an earlier case added
    ChangeCurrentPlayer("Ann", 1);
    EXPECT_TRUE(Marked(404));
    EXPECT_EQ(Label(401).find("Ann"), Label(401).size() - strlen("Ann..."));
    gZAVMenu.DoCmd(405);
    EXPECT_EQ(gCurrentPlayer, 1);
    EXPECT_TRUE(Marked(405));
    EXPECT_FALSE(Marked(404));
    EXPECT_NE(Label(401).find(second + "..."), std::string::npos);
    EXPECT_EQ(gZAVMenu.FindMenuItem(second.c_str(), 404, 413), 1);
    gZAVMenu.DoCmd(404);
    EXPECT_EQ(gCurrentPlayer, 0);
}

TEST_F(Menus, CommandsThatChangeTheTableWaitForTheDrag) {
    short before = Deck();
    gGame->FlipDeck(0);
    struct Case {
        long command;
        std::function<bool()> done;
    } cases[] = {{100, [&] { return Deck() == before; }},
                 {101, [&] { return Deck() == before - 3; }},
                 {0, [] { return gMade.size() == 1; }},
                 {201, [] { return gCheatMode == 1; }}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        gMouseTrackingMode = kTrackCardDrag;
        gZAVMenu.DoCmd(c.command);
        EXPECT_FALSE(c.done());
        gMouseTrackingMode = kTrackScorePress;  // the release ends any tracking
        table->window.MouseUp(WEXPoint(), 0, 0);
        EXPECT_TRUE(c.done());
    }
}

TEST_F(Menus, DeletePlayerAndClearStatisticsNameThePlayer) {
    ChangeCurrentPlayer("Ann", 1);
    gAnswer = 0;
    const short players = gNumPlayers;
    gZAVMenu.DoCmd(401);
    EXPECT_EQ(gAsked, std::vector<short>{11001});
    EXPECT_EQ(gQuestionTextAsked, "Do you really want to delete the player Ann?");
    EXPECT_EQ(gNumPlayers, players);
    gZAVMenu.DoCmd(402);
    EXPECT_EQ(gAsked, (std::vector<short>{11001, 11003}));
    EXPECT_EQ(gQuestionTextAsked, "Clear all statistics of Ann? This cannot be undone.");
}

TEST_F(Menus, ClearStatisticsCountsTheDealInPlayAfreshInTheTitle) {
    auto title = [] { return std::string(gtk_window_get_title(GTK_WINDOW(table->window.window))); };
    gPlayer->fGamesPlayed[kKlondikeId] = 1;
    FixWindowTitle();
    EXPECT_NE(title().find("'s 2nd game"), std::string::npos) << title();
    gAnswer = 1;
    gZAVMenu.DoCmd(402);
    EXPECT_EQ(gPlayer->fGamesPlayed[kKlondikeId], 0);
    EXPECT_NE(title().find("'s 1st game"), std::string::npos) << title();
}

TEST_F(Menus, NewPlayerWithoutANewPlayerKeepsTheDealsMoves) {
    // Ten players: no dialog, no new player, and the moves made stay.
    for (char c = 'C'; gNumPlayers < kMaxPlayers; c++)
        AddOnePlayer(std::string(1, c).c_str(), 0);
    ChangeCurrentPlayer("Ann", 1);
    gGame->FlipDeck(0);
    gGame->FlipDeck(0);
    const CGame *game = gGame;
    const short deck = Deck(), undos = gUndoManager.fCount;
    gZAVMenu.DoCmd(400);
    EXPECT_EQ(gNumPlayers, kMaxPlayers);
    EXPECT_EQ(gGame, game);
    EXPECT_EQ(Deck(), deck);
    EXPECT_EQ(gUndoManager.fCount, undos);
    EXPECT_TRUE(Sensitive(100)) << "the moves can still be undone";
}

TEST_F(Menus, EveryWindowsItemIsOpenAndMusicSaysWhyItIsNot) {
    for (long key :
         {0L, 1L, 2L, 3L, 5L, 201L, 202L, 203L, 206L, 207L, 209L, 300L, 301L, 400L, 401L, 402L, 208L, 501L, 502L})
        EXPECT_TRUE(Sensitive(key)) << key;
    // No songs: the music item is greyed and says why.
    EXPECT_FALSE(Sensitive(205));
    EXPECT_NE(Label(205).find("("), std::string::npos);
}

}  // namespace

int main(int argc, char **argv) {
    gHaveDisplay = gtk_init_check(&argc, &argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
