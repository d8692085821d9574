// The undo history of Montana and Three Shuffles, the games that redeal:
// kept through a quit and a start of the real program, rewound by a restart
// so that redo plays the deal again, and dropped by a restart once a redeal
// or the draw has cut it off from the deal. Deals are played in this process
// on recording views; the program in between runs on the test's display.
// test-labels: x11
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/CChallengeGame.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CSavedGame.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "engine/WinnableSeeds.h"
#include "games/CThreeShuffles.h"
#include "games/GameTable.h"
#include "platform/WEXCodec.h"
#include "platform/WEXKeyFile.h"
#include "rendering/WindowSizes.h"
#include "shell/flow/GameFlow.h"
#include "shell/players/Players.h"
#include "shell/players/Preferences.h"
#include "shell/questions/Questions.h"
#include "tests/engine/TableText.h"
#include "tests/shell/ShellTestHome.h"
#include "tests/support/shell/ProgramRun.h"
#include "tests/support/shell/ShellRecordingTable.h"

namespace {

const short kMontana = FindGameByName("Montana")->id;
const short kThreeShuffles = FindGameByName("Three Shuffles")->id;

// A deal of a game, from a seed that leaves room for the moves asked of it.
struct Case {
    const char *what;
    short game;
    int seed;
    int moves;
    bool challenge;
};
const Case kCases[] = {
    {"Montana", kMontana, 7, 5, false},
    {"Three Shuffles", kThreeShuffles, 7, 6, false},
    {"a Montana challenge", kMontana, 7, 5, true},
};

// The history's count and position.
struct Place {
    int count, position;
    bool operator==(const Place &o) const { return count == o.count && position == o.position; }
};
std::ostream &operator<<(std::ostream &out, const Place &p) {
    return out << "count " << p.count << ", position " << p.position;
}
Place HistoryPlace() { return {gUndoManager.fCount, gUndoManager.fPosition}; }

// The stored 'undh' of the first player, as the next start reads it.
Place StoredPlace(const std::string &path) {
    Place place{-1, -1};
    WEXKeyFile file;
    if (file.Open(path.c_str(), 2, 0, 0) != 0)
        return place;
    short id = 0;
    std::vector<unsigned char> bytes(CPlayer::kRecordSize);
    CPlayer player;
    if (file.GetID(KeyFileType("plyr"), 0, &id) == 0 && file.Read(KeyFileType("plyr"), id, bytes.data()) == 0 &&
        player.Get(WEXCodec(static_cast<const void *>(bytes.data()), bytes.size()))) {
        unsigned char header[CUndoManager::kHeaderSize];
        long size = 0;
        if (file.GetSize(KeyFileType("undh"), player.fUndoKey, &size) == 0 && size == sizeof header &&
            file.Read(KeyFileType("undh"), player.fUndoKey, header) == 0) {
            const WEXCodec c(static_cast<const void *>(header), sizeof header);
            place = {c.GetS16(4), c.GetS16(6)};
        }
    }
    file.Close();
    return place;
}

// Up to n moves that a player's double-clicks make; the number made.
int PlayMoves(int n) {
    int made = 0;
    for (short pile = 2; made < n && pile <= gGame->fNumPiles; pile++) {
        const short top = gGame->Pile(pile)->GetNumberOfCards();
        if (top > 0 && gGame->DoubleClick(pile, top)) {
            made++;
            pile = 1;  // the table changed: look again from the start
        }
    }
    return made;
}

// A restart of the deal: the history rewound to its start over the dealt
// table, and redo plays every move of it again.
void ExpectRestartReplays(const std::string &dealt, const std::string &played, Place before) {
    StartAGame(0, 1);
    EXPECT_EQ(HistoryPlace(), (Place{before.count, 0}));
    EXPECT_EQ(TableText(*gGame), dealt);
    EXPECT_EQ(gCanDoUndo, 0);
    EXPECT_EQ(gCanDoRedo, before.count > 0 ? 1 : 0);
    while (gCanDoRedo)
        gUndoManager.Redo();
    EXPECT_EQ(HistoryPlace(), before);
    EXPECT_EQ(TableText(*gGame), played);
}

class UndoResume : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseTestHomeAndData(); }
    void SetUp() override {
        path = NoPrefsFileYet();
        challengePath = std::string(getenv("HOME")) + "/deal.chal";
    }
    void TearDown() override {
        ForgetThePreferences();
        gQuestionAnswerer = nullptr;
        gPlayerNameAnswerer = nullptr;
    }

    // Deals the case's deal, as a challenge too when it is one; the dealt table.
    std::string Deal(const Case &c) {
        gWinnableGames[c.game] = {c.seed};
        gWinnableGamesOn = 1;
        gGameChoice = c.game;
        StartAGame(0, 0);
        gWinnableGamesOn = 0;
        if (c.challenge) {
            gChallengeFileSpec.SetFileName(challengePath.c_str());
            gChallengeGame.IChallengeGame();
            snprintf(gChallengeGame.fGameName, sizeof gChallengeGame.fGameName, "%s", GameNameOfId(c.game));
            EXPECT_EQ(gChallengeGame.WriteFile(&gChallengeFileSpec, 1), 0);
            EXPECT_EQ(DoNewGameStuff(c.game, 11000, 1, 0), 1);
            EXPECT_EQ(gPlayingChallengeGame, 1);
        }
        EXPECT_EQ(gGame->fDealSeed, c.seed);
        EXPECT_EQ(HistoryPlace(), (Place{0, 0})) << "the deal's own moves are not in the history";
        return TableText(*gGame);
    }

    // Saves as the program does at its end, then starts the real program on
    // the file and sends it the quit signal once its table shows the deal.
    void QuitAndRunTheProgram(const Case &c) {
        SavePrefsData();
        ForgetThePreferences();
        ShownWindowTitles();
        StartedProgram program = StartProgram(ZAV_PROGRAM, {}, {"ZAV_DATA=" ZAV_BUILT_DATA});
        const std::string title = c.challenge ? "Challenge: deal.chal" : "Ann's ";
        const bool shown = WaitUntil([&] { return TopWindowShown(title, program.pid) || !StillRunning(&program); });
        const bool running = StillRunning(&program);
        kill(program.pid, SIGTERM);
        const ProgramRun run = FinishProgram(&program, kProgramWaitSeconds);
        EXPECT_TRUE(shown && running) << "no table window titled \"" << title << "\"\n" << run.err;
        EXPECT_EQ(run.status, 0) << run.err;
    }

    std::string path, challengePath;
    ShellRecordingTable table;
};

TEST_F(UndoResume, AQuitAndAStartKeepTheHistoryAndARestartRewindsIt) {
    if (!getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display";
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        std::remove(path.c_str());
        StartHeadless();
        const std::string dealt = Deal(c);
        ASSERT_EQ(PlayMoves(c.moves), c.moves);
        const std::string played = TableText(*gGame);
        const Place before = HistoryPlace();
        ASSERT_GE(before.count, c.moves);

        QuitAndRunTheProgram(c);
        EXPECT_EQ(StoredPlace(path), before) << "the history the program found was stored back whole";

        StartHeadless();
        ASSERT_NE(gGame, nullptr);
        EXPECT_EQ(gPlayingChallengeGame, c.challenge ? 1 : 0);
        EXPECT_EQ(TableText(*gGame), played);
        EXPECT_EQ(HistoryPlace(), before);
        EXPECT_EQ(gCanDoUndo, 1);
        ExpectRestartReplays(dealt, played, before);
        ForgetThePreferences();
    }
}

// How a deal is cut off from its history in play, without a cheat.
struct Cut {
    const char *what;
    short game;
    void (*cut)();
};

void Redeal() { gGame->FlipDeck(0); }

// The draw pulls the bottom card of the first fan of two cards or more.
void UseTheDraw() {
    auto *game = static_cast<CThreeShuffles *>(gGame);
    for (short fan = CThreeShuffles::kFirstFan; fan <= CThreeShuffles::kLastFan; fan++)
        if (game->Pile(fan)->GetNumberOfCards() >= 2) {
            WEXRect r;
            game->Pile(fan)->GetCardRect(1, &r);
            WEXPoint pt;
            pt.Set(static_cast<short>(r.left + 3), static_cast<short>(r.top + 3));
            game->DoTheDraw();
            game->CheatClick(pt);
            EXPECT_EQ(game->fDrawAvailable, 0) << "the draw was made";
            return;
        }
}

TEST_F(UndoResume, ARestartAfterARedealOrTheDrawStartsANewHistory) {
    const Cut cuts[] = {
        {"a Montana redeal", kMontana, Redeal},
        {"a Three Shuffles redeal", kThreeShuffles, Redeal},
        {"the Three Shuffles draw", kThreeShuffles, UseTheDraw},
    };
    for (const Cut &cut : cuts) {
        SCOPED_TRACE(cut.what);
        std::remove(path.c_str());
        StartHeadless();
        const std::string dealt = Deal({cut.what, cut.game, 7, 2, false});
        ASSERT_EQ(PlayMoves(2), 2);
        cut.cut();
        EXPECT_EQ(gGame->fCheated, 0);
        ASSERT_EQ(PlayMoves(1), 1);
        const std::string played = TableText(*gGame);
        const Place after = HistoryPlace();

        // A resume keeps what followed the cut; the restart drops it.
        SavePrefsData();
        ForgetThePreferences();
        StartHeadless();
        EXPECT_EQ(TableText(*gGame), played);
        EXPECT_EQ(HistoryPlace(), after);
        StartAGame(0, 1);
        EXPECT_EQ(TableText(*gGame), dealt);
        EXPECT_EQ(HistoryPlace(), (Place{0, 0}));
        EXPECT_EQ(gCanDoRedo, 0);
        EXPECT_EQ(gMovedACard, 1) << "the deal still counts as played";
        ForgetThePreferences();
    }
}

}  // namespace
