// Counting ended deals (streaks, times, cheats, the status picture) and the
// texts and digit pictures of the statistics window.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CTimer.h"
#include "engine/EngineGlobals.h"
#include "games/GameTable.h"
#include "platform/WEXResources.h"
#include "shell/flow/GameFlow.h"
#include "shell/players/Players.h"
#include "shell/players/Statistics.h"

namespace {

// A game whose score is set by hand, so End can make a deal end at the winning score or below it.
class ScoreGame : public CGame {
public:
    short Score() override { return score; }
    short score = 0;
};

class Stats : public ::testing::Test {
protected:
    // The database is loaded once for the suite; the string functions below take their texts from
    // it.
    static void SetUpTestSuite() { InitializeDB(ZAV_BUILT_DATA "/ZAV.txt"); }
    void SetUp() override {
        player.IPlayer("Ann");
        gPlayer = &player;
        gGame = &game;
        game.fWinningScore = 52;
        gGameChoice = kKlondikeId;
        gGameNumStatsToView = kKlondikeId;
        gGameStarted = 1;
        gPlayingChallengeGame = 0;
        gWinnableGamesOn = 0;
        gStatsTime = -1;
        gTimer.fOn = 0;
    }
    void TearDown() override {
        gGame = nullptr;
        gPlayer = nullptr;
        gGameWon = 0;
        gMovedACard = 0;
    }
    // One ended deal of t seconds.
    void End(bool won, int t = 100, bool moved = true, bool cheated = false) {
        gGameWon = won;
        gMovedACard = moved;
        game.fCheated = cheated;
        game.fCheatCount = cheated ? 2 : 0;
        game.score = won ? 52 : 10;
        player.fDealTime = t;
        UpdateStats(1);
    }
    CPlayer player;
    ScoreGame game;
};

TEST_F(Stats, StreaksAcrossWinsAndLosses) {
    struct Step {
        bool won;
        int streak, best, worst;
        short status;
        bool ended, extendedLoss;
    };
    // clang-format off
    const Step steps[] = {
        {false, -1, 0, 1, 24001, false, false},
        {false, -2, 0, 2, 24000, false, true},
        {false, -3, 0, 3, 24000, false, true},
        {false, -4, 0, 4, 24000, false, true},
        {false, -5, 0, 5, 24000, false, true},
        {false, -6, 0, 6, 24000, false, true},
        {true, 1, 1, 6, 24004, true, false},   // six losses ended: a record status
        {true, 2, 2, 6, 24004, false, false},
        {false, -1, 2, 6, 24001, false, false},
        {true, 1, 2, 6, 24003, false, false},
        {true, 2, 2, 6, 24004, false, false},  // ties the best, extends the streak
    };
    // clang-format on
    int n = 0;
    // Each deal is one second longer than the one before, so no deal matches another's time.
    for (const Step &s : steps) {
        End(s.won, 100 + n);
        n++;
        EXPECT_EQ(player.fStreak[kKlondikeId], s.streak) << n;
        EXPECT_EQ(player.fBestStreak[kKlondikeId], s.best) << n;
        EXPECT_EQ(player.fWorstStreak[kKlondikeId], s.worst) << n;
        EXPECT_EQ(gGameStatus, s.status) << n;
        EXPECT_EQ(gEndedLongLosingStreak, s.ended) << n;
        EXPECT_EQ(gExtendedLosingStreak, s.extendedLoss) << n;
    }
    // The last win brought the streak to 2, equal to the best streak, which sets
    // gTiedOldWinningStreak.
    EXPECT_EQ(gTiedOldWinningStreak, 1);
    EXPECT_EQ(player.fGamesPlayed[kKlondikeId], 11);
    EXPECT_EQ(player.fWins[kKlondikeId], 4);
    EXPECT_EQ(player.fDealsEnded[kKlondikeId], 11);
}

TEST_F(Stats, AnUntouchedDealCountsOnlyAsEnded) {
    // With no card moved the deal is ended but not played, adds no time, and the GSO text shows
    // 100% from 1 ended and 0 played.
    End(false, 100, false);
    EXPECT_EQ(player.fGamesPlayed[kKlondikeId], 0);
    EXPECT_EQ(player.fDealsEnded[kKlondikeId], 1);
    EXPECT_EQ(player.fTimeSum[kKlondikeId], 0);
    EXPECT_EQ(CreateGSOString(&player), "100%");
}

TEST_F(Stats, FastestWinsAndCheatedWins) {
    End(true, 500);
    // fFastestWin starts at 0, so the first win takes its time whatever it is, and
    // hiliteFastestWin is set.
    EXPECT_EQ(player.fFastestWin[kKlondikeId], 500) << "the first win sets it, however slow";
    EXPECT_EQ(hiliteFastestWin, 1);
    End(true, 600);
    EXPECT_EQ(player.fFastestWin[kKlondikeId], 500);
    End(true, 400);
    EXPECT_EQ(player.fFastestWin[kKlondikeId], 400);
    EXPECT_EQ(gNewFastTime, 1);

    // A cheated win goes to fCheatedWins, not fWins (still 3), adds the deal's two cheats, counts
    // as a loss for the streak and leaves the fastest win alone.
    End(true, 100, true, true);
    EXPECT_EQ(player.fCheatedWins[kKlondikeId], 1);
    EXPECT_EQ(player.fCheats[kKlondikeId], 2);
    EXPECT_EQ(player.fWins[kKlondikeId], 3);
    EXPECT_EQ(player.fStreak[kKlondikeId], -1) << "a cheated win breaks the streak";
    EXPECT_EQ(gGameStatus, 24005);
    EXPECT_EQ(player.fFastestWin[kKlondikeId], 400);
}

TEST_F(Stats, ShortAndLongDealsAgainstTheAverage) {
    struct Case {
        int t;
        bool shortGame, longGame;
    };
    for (const Case &c :
         {Case{74, true, false}, Case{75, false, false}, Case{150, false, false}, Case{151, false, true}}) {
        player.fGamesPlayed[kKlondikeId] = 1;
        // With this deal the average is 200 s over 2 deals, 100 s: 74 is under 75 (three quarters
        // of it) and counts as short, 151 is over 150 (one and a half times) and counts as long,
        // and 75 and 150 are neither.
        player.fTimeSum[kKlondikeId] = 200 - c.t;  // with this deal: 200 s in 2 deals
        End(false, c.t);
        EXPECT_EQ(gShortGame, c.shortGame) << c.t;
        EXPECT_EQ(gLongGame, c.longGame) << c.t;
    }
}

TEST_F(Stats, TheRunningPeriodIsAddedOnceWhenThePlayerIsSaved) {
    gTimer.fOn = 1;
    // The timer has run 30 s, so saving adds about 30 s to the 5 already counted; up to 37 allows
    // for the clock moving on during the test.
    gGame->fStartTime = static_cast<int>(time(nullptr)) - 30;
    player.fDealTime = 5;
    player.SaveToPrefs();
    EXPECT_GE(player.fDealTime, 35);
    EXPECT_LE(player.fDealTime, 37);
    // A second save, and one with the timer off, must add nothing, so each running period is
    // counted once.
    player.SaveToPrefs();
    EXPECT_LE(player.fDealTime, 37) << "the same period is not added again";
    gTimer.fOn = 0;
    player.SaveToPrefs();
    EXPECT_LE(player.fDealTime, 37);

    gTimer.fOn = 1;
    gGame->fStartTime = static_cast<int>(time(nullptr)) - 30;
    // INT32_MAX - 1 plus 30 s would overflow; the sum stops at INT32_MAX.
    player.fDealTime = INT32_MAX - 1;
    player.SaveToPrefs();
    EXPECT_EQ(player.fDealTime, INT32_MAX) << "the deal time stops at its limit";
    gTimer.fOn = 0;
}

TEST_F(Stats, TextsOfTheWindow) {
    CPlayer &p = player;
    p.fWins[kKlondikeId] = 1;
    p.fGamesPlayed[kKlondikeId] = 8;
    p.fAWGamesPlayed[kKlondikeId] = 2;
    p.fAWWins[kKlondikeId] = 1;
    p.fScoreSum[kKlondikeId] = -17;
    p.fTimeSum[kKlondikeId] = 3725;
    p.fFastestWin[kKlondikeId] = 65;
    p.fStreak[kKlondikeId] = -1;
    p.fBestStreak[kKlondikeId] = 1;
    p.fWorstStreak[kKlondikeId] = 3;
    p.fUndoSum[kKlondikeId] = 25;
    p.fCheatedWins[kKlondikeId] = 0;
    p.fCheats[kKlondikeId] = 7;
    p.fDealsEnded[kKlondikeId] = 20;
    struct Case {
        std::string got, want;
    };
    // From these numbers: 1 win in 8 deals is 12.5%; the score -17 over 8 deals is -2; 3725 s over
    // 10 deals (8 plus 2 AW) is 372 s, 00:06:12; 25 undos over the same 10 is 2; 1 of 2 AW deals
    // won is 50%; 7 cheats over 1 win is 7; 10 of 20 ended deals gives 50%.
    const Case cases[] = {
        {CreateWinLossString(&p), "Won 1, lost 7 (12.5%)"},
        {CreateStreakString(&p), "1 loss"},
        {CreateBestStreakString(&p), "1 win"},
        {CreateWorstStreakString(&p), "3 losses"},
        {CreateTimeString(&p), "00:01:05"},
        {CreateScoreString(&p), "-2"},
        {CreateAverageTimeString(&p), "00:06:12"},
        {CreateAWWinsString(&p), "1 (50%)"},
        {CreateAverageUndosString(&p), "2"},
        {CreateWICString(&p), "12%"},  // 12.5 rounds half to even
        {CreateAverageCheatsString(&p), "7"},
        {CreateGSOString(&p), "50%"},
        {MakeTimeString(3725), "01:02:05"},
        {MakeTimeString(0), "00:00:00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.want);

    p.fStreak[kKlondikeId] = 3;
    EXPECT_EQ(CreateStreakString(&p), "3 wins");
    p.fStreak[kKlondikeId] = 0;
    EXPECT_EQ(CreateStreakString(&p), "none");
    // With no wins there is no fastest time, and the cheats per win text shows 0 without dividing
    // by zero.
    p.fWins[kKlondikeId] = 0;
    EXPECT_EQ(CreateTimeString(&p), "none yet");
    EXPECT_EQ(CreateAverageCheatsString(&p), "0");
    p.fGamesPlayed[kKlondikeId] = 0;
    p.fAWGamesPlayed[kKlondikeId] = 0;
    // No deals played: the rates and averages show zero, not a division by zero.
    EXPECT_EQ(CreateWinLossString(&p), "Won 0, lost 0 (0.0%)");
    EXPECT_EQ(CreateScoreString(&p), "0");
    EXPECT_EQ(CreateAverageTimeString(&p), "00:00:00");
    p.fDealsEnded[kKlondikeId] = 0;
    // With no deal ended the GSO text is a dash.
    EXPECT_EQ(CreateGSOString(&p), "-");
    const short pokerSquare = FindGameByName("Poker Square")->id;
    gGameNumStatsToView = pokerSquare;
    p.fWins[pokerSquare] = 1;
    p.fFastestWin[pokerSquare] = 120;
    // For Poker Square the fastest-win field holds a best score, shown as a plain number, not as a
    // time.
    EXPECT_EQ(CreateTimeString(&p), "120") << "Poker Square keeps its best score";
}

TEST_F(Stats, TotalTimeCountsTheDealInPlayOnlyDuringPlay) {
    CPlayer &p = player;
    p.fTimeSum[3] = 59 * 60;
    // The total sums fTimeSum over the games and counts whole hours: 59 min shows as less than 1
    // hour, 2 h 59 min as 2 hours, and 59 + 1 min as exactly 1 hour.
    EXPECT_EQ(CreateTotalTimeString(&p, 1), "less than 1 hour");
    p.fTimeSum[4] = 2 * 3600;
    EXPECT_EQ(CreateTotalTimeString(&p, 1), "2 hours");
    p.fTimeSum[4] = 3600 - 59 * 60;
    EXPECT_EQ(CreateTotalTimeString(&p, 1), "1 hour");

    gStatsTime = 3600;
    gGameWon = 0;
    gWhichPhrase = 0;  // opened during play: the deal in play is not counted yet
    // gStatsTime is the deal in play; with gWhichPhrase 0 and 1 passed its hour is added to the
    // stored hour, while passing 0 leaves it out.
    EXPECT_EQ(CreateTotalTimeString(&p, 1), "2 hours");
    EXPECT_EQ(CreateTotalTimeString(&p, 0), "1 hour");
    gWhichPhrase = -1;  // after giving up the deal is in fTimeSum already
    EXPECT_EQ(CreateTotalTimeString(&p, 1), "1 hour");
    gStatsTime = -1;
}

TEST_F(Stats, DigitPicturesOfTimeAndScore) {
    auto time = [](int s) {
        short ids[12];
        int n = 0;
        TimePictures(s, ids, &n);
        return std::vector<short>(ids, ids + n);
    };
    auto score = [](int s) {
        short ids[12];
        int n = 0;
        ScorePictures(s, ids, &n);
        return std::vector<short>(ids, ids + n);
    };
    const short colon = 10012, minus = 10013;
    // Digit pictures are 10000 plus the digit, with 10012 a colon and 10013 a minus; leading zero
    // fields are dropped, so 5 s is :05 and 65 s is 1:05.
    EXPECT_EQ(time(5), (std::vector<short>{colon, 10000, 10005}));
    EXPECT_EQ(time(65), (std::vector<short>{10001, colon, 10000, 10005}));
    EXPECT_EQ(time(3725), (std::vector<short>{10001, colon, 10000, 10002, colon, 10000, 10005}));
    // 400000 s is over 111 hours and shows as the largest time the digits hold, 99:59:59.
    EXPECT_EQ(time(400000), (std::vector<short>{10009, 10009, colon, 10005, 10009, colon, 10005, 10009}));
    EXPECT_EQ(score(0), (std::vector<short>{10000}));
    EXPECT_EQ(score(105), (std::vector<short>{10001, 10000, 10005}));
    EXPECT_EQ(score(-7), (std::vector<short>{minus, 10007}));
    // Scores clamp to three digits: 5000 shows 999 and -500 shows -99.
    EXPECT_EQ(score(5000), (std::vector<short>{10009, 10009, 10009}));
    EXPECT_EQ(score(-500), (std::vector<short>{minus, 10009, 10009}));
}

TEST_F(Stats, CountersAtTheirLimitStayThere) {
    CPlayer &p = player;
    int32_t *counts[] = {p.fWins,       p.fGamesPlayed,   p.fDealsEnded, p.fScoreSum, p.fTimeSum,     p.fStreak,
                         p.fBestStreak, p.fAWGamesPlayed, p.fAWWins,     p.fUndoSum,  p.fCheatedWins, p.fCheats};
    // Index 12 of each counter starts at its limit, so the fair win below would push each one past
    // INT32_MAX.
    for (int32_t *a : counts)
        a[12] = INT32_MAX;
    p.fDealUndos = INT32_MAX;
    gTimer.fOn = 1;
    game.fStartTime = static_cast<long long>(time(nullptr)) - 100;
    End(true, INT32_MAX);  // a fair win: every count grows
    for (int32_t *a : counts)
        EXPECT_EQ(a[12], INT32_MAX);
    EXPECT_EQ(p.fDealTime, INT32_MAX);
    EXPECT_EQ(gStatsTime, INT32_MAX);
    End(true, INT32_MAX, true, true);  // a cheated win: the cheat counts grow
    EXPECT_EQ(p.fCheatedWins[kKlondikeId], INT32_MAX);
    EXPECT_EQ(p.fCheats[kKlondikeId], INT32_MAX);
    // The cheated win counts as a loss, so the streak restarts at -1 rather than stopping at a
    // limit.
    EXPECT_EQ(p.fStreak[kKlondikeId], -1);
    gTimer.fOn = 0;

    // The longest losing streak a record can hold.
    p.fStreak[kKlondikeId] = INT32_MIN;
    End(false, 10);
    EXPECT_EQ(p.fStreak[kKlondikeId], INT32_MIN);
    EXPECT_EQ(p.fWorstStreak[kKlondikeId], INT32_MAX);
    // The streak text negates INT32_MIN without wrapping, giving 2147483648 losses.
    EXPECT_EQ(CreateStreakString(&p), "2147483648 losses");
    p.fScoreSum[kKlondikeId] = INT32_MIN;
    p.fLastFairScore = -10;
    End(false, 10, true, true);
    EXPECT_EQ(p.fScoreSum[kKlondikeId], INT32_MIN);

    // The texts count in 64 bits: nothing wraps to a small or negative figure.
    EXPECT_EQ(CreateWinLossString(&p), "Won 2147483647, lost 0 (100.0%)");
    for (int32_t &t : p.fTimeSum)
        t = -1;                                                                  // the largest time the field holds
    // As an unsigned 32-bit value -1 is 4294967295 s; 23 such fields summed in 64 bits and divided
    // by 3600 give 27440068 whole hours.
    const uint64_t hours = std::size(p.fTimeSum) * uint64_t{UINT32_MAX} / 3600;  // 27440068 for 23 games
    EXPECT_EQ(CreateTotalTimeString(&p, 0), std::to_string(hours) + " hours") << "every game's time, summed in 64 bits";
    p.fAWGamesPlayed[kKlondikeId] = INT32_MAX;
    // Wins and played deals are both at INT32_MAX, so the divisor is 4294967294 deals and the
    // one-second average shows the 64-bit sum of the two.
    EXPECT_EQ(CreateAverageTimeString(&p), "00:00:01");  // 4294967295 s in 4294967294 deals
    EXPECT_EQ(CreateAverageUndosString(&p), "0");
    EXPECT_EQ(CreateAverageCheatsString(&p), "0");
    EXPECT_EQ(CreateWICString(&p), "200%");
    EXPECT_EQ(CreateGSOString(&p), "-100%");
    p.fAWWins[kKlondikeId] = INT32_MAX;
    p.fAWGamesPlayed[kKlondikeId] = 1;
    // One AW deal with INT32_MAX wins gives INT32_MAX percent, computed without overflow.
    EXPECT_EQ(CreateAWWinsString(&p), "2147483647 (2147483647%)");
}

TEST_F(Stats, RemarksNeverReadPastTheirList) {
    // With no special case a remark is picked from the list, and the result must be a real,
    // non-empty text.
    EXPECT_FALSE(CreateRandomBlurbString().empty());
    game.fWinnableDeal = 1;
    // A deal marked winnable always gets this one remark instead of a random one.
    EXPECT_EQ(CreateRandomBlurbString(), "This deal was known to be winnable.");
    game.fWinnableDeal = 0;
}

}  // namespace
