// Per-player statistics of the deals and the windows that show them.
#pragma once

#include <string>

struct CPlayer;

// Counts the ended deal for the current player and writes the record.
void UpdateStats(unsigned char finished);
void ViewStatisticsAfterWin();
void ViewStatisticsAfterGivingUp();
void JustViewStatistics(short gameId);
void ViewStatistics();
void ClearCurrentPlayersStatistics();
void ClearPostGameSoundFlags();
void PlayPostGameSound();  // the comment on the ended deal, from what UpdateStats found
// The statistics window; its argument is not used.
void ShowStatisticsDialog(short);

extern short gGameStatus;          // the status picture: 24000 to 24005
extern int gStatsTime;             // seconds shown; -1: the deal in play
extern short gGameNumStatsToView;  // game id the window shows
extern short gWhichPhrase;         // -1 given up, 1 won, 0 opened during play

// What the last UpdateStats found, for the comment after the deal.
extern unsigned char gNewFastTime;
extern unsigned char gEndedLongLosingStreak;
extern unsigned char gBrokeOldWinningStreak;
extern unsigned char gTiedOldWinningStreak;
extern unsigned char gLongGame;
extern unsigned char gShortGame;
// For the status picture only.
extern unsigned char hiliteFastestWin;
extern unsigned char gExtendedWinningStreak;
extern unsigned char gExtendedLosingStreak;
extern unsigned char gBrokeOldLosingStreak;

// The texts of the window, of game gGameNumStatsToView.
std::string CreateWinLossString(const CPlayer *p);
std::string CreateStreakString(const CPlayer *p);
std::string CreateBestStreakString(const CPlayer *p);
std::string CreateWorstStreakString(const CPlayer *p);
std::string CreateTimeString(const CPlayer *p);
std::string CreateScoreString(const CPlayer *p);
std::string CreateAverageTimeString(const CPlayer *p);
// addCurrent: the deal in play counts when the window was opened during it.
std::string CreateTotalTimeString(const CPlayer *p, unsigned char addCurrent);
std::string CreateAWWinsString(const CPlayer *p);
std::string CreateAverageUndosString(const CPlayer *p);
std::string CreateWICString(const CPlayer *p);
std::string CreateAverageCheatsString(const CPlayer *p);
std::string CreateGSOString(const CPlayer *p);
std::string MakeTimeString(long seconds);
std::string CreateRandomBlurbString();

// The pictures of the time and score displays, left to right: digit d is
// picture 10000 + d, 10012 the separator, 10013 the minus sign.
void TimePictures(int seconds, short *ids, int *count);
void ScorePictures(int score, short *ids, int *count);

typedef struct _GtkWidget GtkWidget;
// A picture of the data directory for a dialog; null (with a warning) when missing.
GtkWidget *StatsPicture(short id);
// Pictures side by side, as the time and score displays show them.
GtkWidget *StatsPictureRow(const short *ids, int count);
// Runs a window of statistics to its end: OK, Return or closing ends it, and
// it is destroyed. shown is the test seam (false: closed without waiting).
void RunStatsWindow(GtkWidget *window, GtkWidget *ok, bool (*shown)(GtkWidget *window));
// Test seam: called when the statistics window is shown; false closes it
// without waiting for the player.
extern bool (*gStatisticsWindowShown)(GtkWidget *window);
