// Stand-in until players exist: every option off.
#include "shell/PlayerOptions.h"

// These values hold until other code assigns them; nothing in this file reads a player record.
unsigned char gAutoPlayUpOn = 0;
unsigned char gFlyingCardsOn = 0;
unsigned char gShowScore = 0;
unsigned char gShowQuickHelp = 0;
unsigned char gWinnableGamesOn = 0;
unsigned char gShowPlayableCards = 0;
unsigned char gPlayRandomGames = 0;
unsigned char gAskIfTheyWantToGiveUp = 0;
unsigned char gUseWeaselVoice = 0;
// Sound is the only option on at start.
unsigned char gSoundOn = 1;
unsigned char gMusicOn = 0;
unsigned char gShowStatsAfterGame = 0;
