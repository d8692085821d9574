// The game factory: seed rules, resumes, restarts, instant wins, win
// detection and the window title, on a test game class and recording views.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/EngineGlobals.h"
#include "engine/WinnableSeeds.h"
#include "platform/WEXResources.h"
#include "shell/flow/GameClasses.h"
#include "shell/flow/GameFlow.h"
#include "shell/players/Players.h"
#include "shell/players/Preferences.h"
#include "shell/questions/Questions.h"
#include "tests/support/shell/ShellRecordingTable.h"

namespace {

// A game without piles: it wins at the deal when its seed is gWinningSeed,
// or when the test sets fWon.
int gWinningSeed = -1;
// Makes every deal score 52, so every deal is an instant win.
bool gAlwaysWins = false;
// One name is added per game the factory builds, so its size counts deals made.
std::vector<std::string> gMade;
// Records gGameStarted at each destruction, to show the flag was cleared before the old game was
// deleted.
std::vector<int> gStartedAtDelete;

class TestGame : public CGame {
public:
    ~TestGame() override { gStartedAtDelete.push_back(gGameStarted); }
    // The winning score matches the 52 that Score returns on a win.
    void ITheGame(unsigned char) override { fWinningScore = 52; }
    void IGame(unsigned char) override {}
    short Score() override { return fDealSeed == gWinningSeed || fWon || gAlwaysWins ? 52 : 0; }
    bool fWon = false;
};

// The static_cast is only valid because every game in these tests comes from MakeTestGame.
TestGame *Current() { return static_cast<TestGame *>(gGame); }

// Returning null for Alisa exercises the fall-back to Klondike; the name of every class actually
// built is recorded.
CGame *MakeTestGame(const char *name) {
    if (std::string(name) == "Alisa")
        return nullptr;  // a class the program lacks
    gMade.push_back(name);
    return new TestGame;
}

class GameFlow : public ::testing::Test {
protected:
    // The resource database is loaded once for the whole suite, not per test.
    static void SetUpTestSuite() { InitializeDB(ZAV_BUILT_DATA "/ZAV.txt"); }
    void SetUp() override {
        // The factory and a question answerer replying 1 are installed first, because the calls
        // below may need them.
        gGameMakerForTest = MakeTestGame;
        gQuestionAnswerer = [](short) -> short { return 1; };  // no window to ask in
        GetPreferences();
        if (gNumPlayers == 0)
            AddOnePlayer("Ann", 0);
        // These globals outlive each test, so each one is reset to a known start.
        gGameChoice = kKlondikeId;
        gWinnableGamesOn = 0;
        gPlayingChallengeGame = 0;
        gMovedACard = 0;
        gWinningSeed = -1;
        gWinnableGames[kKlondikeId].clear();
        gShowStatsAfterGame = 0;
        strcpy(gSavedGame.fGameName, "No Game");
        gSavedGame.fWon = 0;
        gMade.clear();
        gStartedAtDelete.clear();
    }
    void TearDown() override {
        // The test owns whatever game is current at the end.
        delete gGame;
        gGame = nullptr;
        gGameMakerForTest = nullptr;
        gQuestionAnswerer = nullptr;
    }
    ShellRecordingTable table;
};

TEST_F(GameFlow, FreshDealRestartAndTheOldGameIsGoneBeforeIdleCanSeeIt) {
    StartAGame(0, 0);
    ASSERT_NE(gGame, nullptr);
    EXPECT_STREQ(gGame->fGameName, "Klondike");
    EXPECT_EQ(gGameStarted, 1);
    int seed = gGame->fDealSeed;
    StartAGame(0, 1);
    EXPECT_EQ(gGame->fDealSeed, seed);  // a restart replays the same deal
    ASSERT_EQ(gStartedAtDelete.size(), 1u);
    EXPECT_EQ(gStartedAtDelete[0], 0);  // gGameStarted was cleared before the delete
}

TEST_F(GameFlow, DamagedChoiceAndMissingClassesFallBackToKlondike) {
    // 40 is a choice outside the known games, and it is replaced by Klondike.
    gGameChoice = 40;
    StartAGame(0, 0);
    EXPECT_EQ(gGameChoice, kKlondikeId);
    EXPECT_STREQ(gGame->fGameName, "Klondike");
    gGameChoice = 0;  // Alisa: no class
    StartAGame(0, 0);
    EXPECT_EQ(gGameChoice, kKlondikeId);
    EXPECT_EQ(gMade.back(), "Klondike");
}

TEST_F(GameFlow, WinnableModePicksFromTheListButAResumeKeepsItsOwnDeal) {
    gWinnableGames[kKlondikeId] = {777};
    gWinnableGamesOn = 1;
    StartAGame(0, 0);
    EXPECT_EQ(gGame->fDealSeed, 777);
    EXPECT_EQ(gGame->fWinnableDeal, 1);

    // A saved Klondike with its own seed and not marked winnable. The resume must keep that seed
    // even though winnable mode is on.
    strcpy(gSavedGame.fGameName, "Klondike");
    gSavedGame.fDealSeed = 4242;
    gSavedGame.fWinnable = 0;
    StartAGame(1, 0);
    EXPECT_EQ(gGame->fDealSeed, 4242);
    EXPECT_EQ(gGame->fWinnableDeal, 0);
}

TEST_F(GameFlow, ResumingAWonGameDealsAfresh) {
    strcpy(gSavedGame.fGameName, "Klondike");
    gSavedGame.fDealSeed = 4242;
    gSavedGame.fWon = 1;
    StartAGame(1, 0);
    EXPECT_NE(gGame->fDealSeed, 4242);
    EXPECT_EQ(gGameWon, 0);
}

TEST_F(GameFlow, InstantWinsRedealButNotForEver) {
    gWinnableGames[kKlondikeId] = {777};  // the only listed deal wins at once
    gWinningSeed = 777;
    gWinnableGamesOn = 1;
    StartAGame(0, 0);
    EXPECT_EQ(gMade.size(), 11u);  // ten listed deals, then one from the clock
    EXPECT_NE(gGame->fDealSeed, 777);
    EXPECT_EQ(gGameWon, 0);

    gMade.clear();
    gAlwaysWins = true;  // no deal helps: the twenty-first stays on the table
    StartAGame(0, 0);
    gAlwaysWins = false;
    EXPECT_EQ(gMade.size(), 21u);
    EXPECT_EQ(gGameWon, 1);
}

TEST_F(GameFlow, AWinDealsAgainAndOnlyFairWinsJoinTheList) {
    StartAGame(0, 0);
    int fairSeed = gGame->fDealSeed;
    // Marking a win and then checking the score lists the fair seed, deals again and leaves a new
    // game with fWon false.
    Current()->fWon = true;
    CheckIfScoreChanged();
    EXPECT_EQ(gWinnableGames[kKlondikeId], WinnableList{fairSeed});
    EXPECT_EQ(gMade.size(), 2u);  // the next deal followed
    EXPECT_FALSE(Current()->fWon);

    gGame->fCheated = 1;
    Current()->fWon = true;
    CheckIfScoreChanged();
    EXPECT_EQ(gWinnableGames[kKlondikeId].size(), 1u);  // a cheated win adds nothing
    EXPECT_EQ(gMade.size(), 3u);
}

TEST_F(GameFlow, TimeCarriesIntoTheNextDealUntilACardMoves) {
    StartAGame(0, 0);
    // Moving the start back 30 seconds carries that time onto the 5 already stored, giving at
    // least 35.
    gGame->fStartTime -= 30;
    gPlayer->fDealTime = 5;
    StartAGame(0, 0);
    EXPECT_GE(gPlayer->fDealTime, 35);
    gMovedACard = 1;
    StartAGame(0, 0);
    EXPECT_EQ(gPlayer->fDealTime, 0);
    gMovedACard = 0;

    gGame->fStartTime -= 30;
    // 30 more seconds on INT32_MAX - 1 would overflow, so the carried time must stop at INT32_MAX.
    gPlayer->fDealTime = INT32_MAX - 1;
    StartAGame(0, 0);
    EXPECT_EQ(gPlayer->fDealTime, INT32_MAX) << "a carried time stops at its limit";
    gPlayer->fDealTime = 0;
}

TEST_F(GameFlow, OnlyDealsWithAMoveCountInTheTitle) {
    StartAGame(0, 0);
    // With zero games played the title shows 1st. Once a card has moved, the next deal counts, so
    // it shows 2nd.
    gPlayer->fGamesPlayed[kKlondikeId] = 0;
    DoNewGameStuff(kKlondikeId, 11000, 0, 0);
    EXPECT_NE(MakeWindowTitle(0).find("'s 1st game"), std::string::npos) << MakeWindowTitle(0);
    gMovedACard = 1;
    DoNewGameStuff(kKlondikeId, 11000, 0, 0);
    EXPECT_NE(MakeWindowTitle(0).find("'s 2nd game"), std::string::npos) << MakeWindowTitle(0);
    gPlayer->fGamesPlayed[kKlondikeId] = 0;
}

TEST_F(GameFlow, TitleCountsTheDealInPlayWithItsOrdinal) {
    StartAGame(0, 0);
    struct Case {
        long played;
        const char *ordinal;
    };
    // 11, 12 and 13 and 111 take th, while 21 and 101 take st. Both INT32_MAX - 1 and INT32_MAX
    // give 2147483647, so the count never wraps.
    const Case cases[] = {{0, "1st"},
                          {1, "2nd"},
                          {2, "3rd"},
                          {3, "4th"},
                          {10, "11th"},
                          {11, "12th"},
                          {12, "13th"},
                          {20, "21st"},
                          {100, "101st"},
                          {110, "111th"},
                          {INT32_MAX - 1, "2147483647th"},
                          {INT32_MAX, "2147483647th"}};
    for (const Case &c : cases) {
        gPlayer->fGamesPlayed[kKlondikeId] = c.played;
        EXPECT_EQ(MakeWindowTitle(0), std::string(gPlayer->fName) + "'s " + c.ordinal + " game of Klondike");
    }
    // Winnable mode reads fAWGamesPlayed instead, and here a count of 0 gives 0th.
    gWinnableGamesOn = 1;
    gPlayer->fAWGamesPlayed[kKlondikeId] = 0;
    EXPECT_EQ(MakeWindowTitle(1), std::string(gPlayer->fName) + "'s 0th winnable game of Klondike");
    gPlayer->fGamesPlayed[kKlondikeId] = 0;
}

}  // namespace
