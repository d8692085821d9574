// Counting an ended deal in the current player's statistics.
#include "shell/players/Statistics.h"

#include <cstdlib>
#include <ctime>

#include "engine/CChallengeGame.h"
#include "engine/CGame.h"
#include "engine/CTimer.h"
#include "engine/EngineGlobals.h"
#include "games/GameTable.h"
#include "platform/Saturating.h"
#include "platform/WEXCursor.h"
#include "platform/WEXDebug.h"
#include "platform/WEXApp.h"
#include "rendering/TableState.h"
#include "shell/players/Players.h"
#include "shell/questions/Questions.h"
#include "shell/players/ChallengeStatsWindow.h"
#include "shell/sound/ZAVSound.h"
#include "shell/questions/TextIds.h"

// The status picture the statistics window shows. 24002 is the value JustViewStatistics sets when
// the window is opened during play. UpdateStats picks the others: 24005 for a cheated deal, 24004
// or 24003 for a win with or without something to note, and 24000 or 24001 for a loss with or
// without one.
short gGameStatus = 24002;
int gStatsTime = -1;
short gGameNumStatsToView = 0;
short gWhichPhrase = 0;

unsigned char gNewFastTime = 0;
unsigned char gEndedLongLosingStreak = 0;
unsigned char gBrokeOldWinningStreak = 0;
unsigned char gTiedOldWinningStreak = 0;
unsigned char gLongGame = 0;
unsigned char gShortGame = 0;
unsigned char hiliteFastestWin = 0;
unsigned char gExtendedWinningStreak = 0;
unsigned char gExtendedLosingStreak = 0;
unsigned char gBrokeOldLosingStreak = 0;

// UpdateStats calls this first, so the flags describe only the deal it is counting, even when it
// returns early.
void ClearPostGameSoundFlags() {
    gNewFastTime = gEndedLongLosingStreak = gBrokeOldWinningStreak = gTiedOldWinningStreak = 0;
    gLongGame = gShortGame = 0;
    hiliteFastestWin = gExtendedWinningStreak = gExtendedLosingStreak = gBrokeOldLosingStreak = 0;
}

namespace {

// fStreak is signed: a positive value counts wins in a row and a negative one counts losses. For
// example, at -6 a fair win sets gEndedLongLosingStreak, because -6 < -4, and restarts the streak
// at 1. fStreakRecordFlag makes a new best streak announced once per run; later wins in the same
// run raise fBestStreak silently until a loss clears the flag.
void CountStreak(CPlayer &p, short v, bool fairWin) {
    int32_t &streak = p.fStreak[v];
    if (fairWin) {
        if (streak > 0) {
            SaturatingIncrease(streak, 1);
            gExtendedWinningStreak = 1;
        } else {
            if (streak < -4)
                gEndedLongLosingStreak = 1;
            streak = 1;
        }
        if (streak > p.fBestStreak[v]) {
            p.fBestStreak[v] = streak;
            if (p.fStreakRecordFlag[v] == 0) {
                p.fStreakRecordFlag[v] = 1;
                gBrokeOldWinningStreak = 1;
            }
        } else if (streak == p.fBestStreak[v] && streak != 0) {
            gTiedOldWinningStreak = 1;
        }
        return;
    }
    p.fStreakRecordFlag[v] = 0;
    if (streak < 0) {
        SaturatingIncrease(streak, -1);
        gExtendedLosingStreak = 1;
    } else {
        streak = -1;
    }
    // The streak is negated in 64 bits, so the most negative int32 cannot overflow when its sign
    // is flipped.
    const int32_t losses = SaturatingAdd(0, -int64_t{streak});
    if (losses > p.fWorstStreak[v]) {
        // The very first loss only sets the worst streak to 1; breaking a record needs an earlier
        // one.
        if (p.fWorstStreak[v] != 0)
            gBrokeOldLosingStreak = 1;
        p.fWorstStreak[v] = losses;
    }
}

}  // namespace

// Deals are counted only outside a challenge, once the deal has started, when finished is nonzero
// and after a card was moved. Otherwise t stays -1 and ends up in gStatsTime.
void UpdateStats(unsigned char finished) {
    const short v = gGameChoice;
    int t = -1;
    ClearPostGameSoundFlags();
    if (!gPlayer || !gGame || v < 0 || v >= kStatsGames)
        return;
    CPlayer &p = *gPlayer;
    CGame &game = *gGame;
    const bool cheated = game.fCheated != 0;

    // Challenge deals are ranked in their challenge file, not counted here.
    if (gPlayingChallengeGame)
        gChallengeGame.UpdateChallengeStats();
    if (!gPlayingChallengeGame && gGameStarted && finished && gMovedACard) {
        // A deal with fWinnableDeal set goes into the AW counters only: it has no score sum, no
        // fastest win and no streak.
        const bool ordinary = game.fWinnableDeal == 0;
        if (ordinary) {
            SaturatingIncrease(p.fGamesPlayed[v], 1);
            // In points games, reaching fWinningScore is a win. Outside winnable mode, the seed of
            // such a win is appended with AppendRandSeed when it is not already listed.
            if (TraitsOfGame(v).scoreIsPoints && game.Score() >= game.fWinningScore) {
                gGameWon = 1;
                if (!gWinnableGamesOn && CGame::SeedNotThere(gGameChoice, game.fDealSeed))
                    game.AppendRandSeed();
            }
            if (gGameWon == 1 && !cheated)
                SaturatingIncrease(p.fWins[v], 1);
            // A cheated deal adds the player's last fair score rather than its own.
            SaturatingIncrease(p.fScoreSum[v], cheated ? p.fLastFairScore : game.Score());
        } else {
            SaturatingIncrease(p.fAWGamesPlayed[v], 1);
            if (TraitsOfGame(v).scoreIsPoints && gWonPokerSquare == 1)
                gGameWon = 1;
            if (gGameWon == 1 && !cheated)
                SaturatingIncrease(p.fAWWins[v], 1);
        }

        const int now = static_cast<int>(time(nullptr));
        gStatsTime = now;
        // The deal's seconds, from a record that may hold any value.
        const int64_t seconds = gTimer.IsItOn() ? int64_t{now} - game.fStartTime + p.fDealTime : int64_t{p.fDealTime};
        t = SaturatingAdd(0, seconds < 0 ? 0 : seconds);

        const bool fairWin = ordinary && gGameWon == 1 && !cheated;
        if (fairWin) {
            // The first fair win sets fFastestWin whatever it holds. In points games the field
            // keeps the best score, where higher is better.
            if (p.fWins[v] == 1) {
                p.fFastestWin[v] = TraitsOfGame(v).scoreIsPoints ? game.Score() : t;
                hiliteFastestWin = 1;
            } else if (!TraitsOfGame(v).scoreIsPoints) {
                // The values are compared unsigned, so a negative stored fastest time counts as
                // larger than any t and gets replaced.
                if (static_cast<uint32_t>(t) < static_cast<uint32_t>(p.fFastestWin[v])) {
                    p.fFastestWin[v] = t;
                    hiliteFastestWin = 1;
                    gNewFastTime = 1;
                }
            } else if (game.Score() > p.fFastestWin[v]) {
                p.fFastestWin[v] = game.Score();
                hiliteFastestWin = 1;
            }
        }
        SaturatingIncrease(p.fTimeSum[v], t);
        // The average is the integer quotient of the sums, which already include this deal. For
        // example, 600 seconds over 4 deals gives 150, so t = 100 is short (under 112.5) and t =
        // 230 is long (over 225).
        if (t > 0 && p.fGamesPlayed[v] != 0) {
            const double average =
                static_cast<double>(static_cast<uint32_t>(p.fTimeSum[v]) / static_cast<uint32_t>(p.fGamesPlayed[v]));
            if (t < 0.75 * average)
                gShortGame = 1;
            else if (t > 1.5 * average)
                gLongGame = 1;
        }
        if (fairWin && gTimer.IsItOn())
            SaturatingIncrease(p.fDealTime, int64_t{now} - game.fStartTime);
        SaturatingIncrease(p.fUndoSum[v], p.fDealUndos);
        if (ordinary)
            CountStreak(p, v, fairWin);
    }

    if (!gPlayingChallengeGame) {
        if (cheated) {
            if (gGameWon == 1)
                SaturatingIncrease(p.fCheatedWins[v], 1);
            SaturatingIncrease(p.fCheats[v], game.fCheatCount);
        }
        // A cheated deal takes status 24005 whether it was won or lost. A win scores 24004 when
        // any of its four flags is set.
        if (cheated)
            gGameStatus = 24005;
        else if (gGameWon == 1)
            gGameStatus = hiliteFastestWin || gEndedLongLosingStreak || gExtendedWinningStreak || gBrokeOldWinningStreak
                              ? 24004
                              : 24003;
        else
            gGameStatus = gExtendedLosingStreak || gBrokeOldLosingStreak ? 24000 : 24001;
    }
    // Only a finished value of exactly 1 counts as an ended deal, while the counting above takes
    // any nonzero value.
    if (finished == 1 && !gPlayingChallengeGame)
        SaturatingIncrease(p.fDealsEnded[v], 1);
    // This overwrites the time set above with t, which is -1 when no deal was counted.
    gStatsTime = t;
    p.SaveStatsToPrefs();
}

void ViewStatisticsAfterWin() {
    // The comment is played before the window, and the window opens only when gShowStatsAfterGame
    // is 1.
    PlayPostGameSound();
    gGameNumStatsToView = gGameChoice;
    gWhichPhrase = 1;
    if (gShowStatsAfterGame == 1)
        ViewStatistics();
}

void ViewStatisticsAfterGivingUp() {
    PlayPostGameSound();
    gGameNumStatsToView = gGameChoice;
    gWhichPhrase = -1;
    if (gShowStatsAfterGame == 1)
        ViewStatistics();
}

// When the window is opened during play, the timer is stopped and the time stored for the deal is
// shown.
void JustViewStatistics(short gameId) {
    if (!gPlayer)
        return;
    gTimer.Stop();
    gStatsTime = gPlayer->fDealTime;
    gGameNumStatsToView = gameId;
    gGameStatus = 24002;
    gWhichPhrase = 0;
    if (gUseWeaselVoice)
        ZAVPlaySound(GetRandomSoundID(sound_id::kCheckingRecord));
    ViewStatistics();
}

void ViewStatistics() {
    WEXShowArrowCursor();
    if (gPlayingChallengeGame)
        ViewChallengeStatistics();
    else
        ShowStatisticsDialog(1);
    // After the window closes, -1 restores the meaning "the deal in play" for later displays.
    gStatsTime = -1;
}

void ClearCurrentPlayersStatistics() {
    if (!gPlayer || !AreYouSureClearStatistics(text_id::kClearStatisticsQuestion))
        return;
    CPlayer &p = *gPlayer;
    // Each listed array is cleared over kStatsGames entries, and the streak record flags are
    // cleared below, so no run carries a record into the cleared stats.
    for (int32_t *a :
         {p.fWins, p.fGamesPlayed, p.fDealsEnded, p.fScoreSum, p.fTimeSum, p.fStreak, p.fBestStreak, p.fWorstStreak,
          p.fFastestWin, p.fAWGamesPlayed, p.fAWWins, p.fUndoSum, p.fReservedStats, p.fCheatedWins, p.fCheats})
        for (short g = 0; g < kStatsGames; g++)
            a[g] = 0;
    for (char &flag : p.fStreakRecordFlag)
        flag = 0;
}

// The checks on a win run in priority order: a cheated win first, then any of the first five wins,
// then the UpdateStats flags in turn, and a streak of ten or more last. A loss after more than
// five losses, while on a losing streak of at least five, sometimes takes the bad-loss sound,
// chosen by a draw of GetRandom(100) that must be at most 32.
void PlayPostGameSound() {
    if (!gUseWeaselVoice || !gGame || !gPlayer || gGameChoice < 0 || gGameChoice >= kGameCount)
        return;
    const long wins = gPlayer->fWins[gGameChoice];
    const long streak = gPlayer->fStreak[gGameChoice];
    short id;
    if (gGameWon) {
        if (gGame->fCheated)
            id = GetRandomSoundID(sound_id::kCheatedWin);
        else if (wins <= 5)
            id = GetRandomSoundID(sound_id::kWon);
        else if (gNewFastTime)
            id = GetRandomSoundID(sound_id::kFastestWin);
        else if (gEndedLongLosingStreak)
            id = GetRandomSoundID(sound_id::kLosingStreakOver);
        else if (gBrokeOldWinningStreak)
            id = GetRandomSoundID(sound_id::kRecordStreak);
        else if (gTiedOldWinningStreak)
            id = GetRandomSoundID(sound_id::kTiedBestStreak);
        else if (gLongGame)
            id = GetRandomSoundID(sound_id::kSlowWin);
        else if (gShortGame)
            id = GetRandomSoundID(sound_id::kQuickWin);
        else if (streak >= 10)
            id = GetRandomSoundID(sound_id::kLongWinningStreak);
        else
            id = GetRandomSoundID(sound_id::kWon);
    } else {
        unsigned long losses = static_cast<unsigned long>(gPlayer->fGamesPlayed[gGameChoice] - wins);
        bool sulk = false;
        if (losses > 5 && streak <= -5) {
            FreshenUpTheOlRandomSeed();
            sulk = GetRandom(100) <= 32;
        }
        id = sulk ? GetRandomSoundID(sound_id::kBadLoss) : GetRandomSoundID(sound_id::kLost);
    }
    ZAVPlaySound(id);
}
