// Stand-in until the statistics exist: a finished deal counts in the player's games and wins, no window shows.
#include "shell/Statistics.h"

#include "engine/EngineGlobals.h"
#include "shell/GameFlow.h"
#include "shell/Players.h"

void UpdateStats(short) {
    if (!gPlayer || gGameChoice < 0 || gGameChoice >= kGameCount) return;
    gPlayer->fGamesPlayed[gGameChoice]++;
    if (gWinnableGamesOn) gPlayer->fWinnableGamesPlayed[gGameChoice]++;
    if (gGameWon) gPlayer->fWins[gGameChoice]++;
}

void ViewStatisticsAfterWin() {}
void ViewStatisticsAfterGivingUp() {}
void JustViewStatistics(short) {}

unsigned char gNewFastTime = 0;
unsigned char gEndedLongLosingStreak = 0;
unsigned char gBrokeOldWinningStreak = 0;
unsigned char gTiedOldWinningStreak = 0;
unsigned char gLongGame = 0;
unsigned char gShortGame = 0;
