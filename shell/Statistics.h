// Per-player statistics of the deals and the windows that show them.
#pragma once

void UpdateStats(short finished);  // counts the deal for the current player
void ViewStatisticsAfterWin();
void ViewStatisticsAfterGivingUp();
void JustViewStatistics(short gameId);

// What the last UpdateStats found, for the comment after the deal.
extern unsigned char gNewFastTime;
extern unsigned char gEndedLongLosingStreak;
extern unsigned char gBrokeOldWinningStreak;
extern unsigned char gTiedOldWinningStreak;
extern unsigned char gLongGame;
extern unsigned char gShortGame;
