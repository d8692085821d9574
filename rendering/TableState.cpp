#include "rendering/TableState.h"

short gWindowSize = 3;
short gWindowWidth = 636;
short gWindowHeight = 400;
short gCardWidth = 48;
short gCardHeight = 68;
short gCardCurve = 8;
short gDepth = 8;

// Every option off until the shell copies a player's record, but the voice:
// the first player's greeting must sound before any player exists.
unsigned char gAutoPlayUpOn = 0;
unsigned char gFlyingCardsOn = 0;
unsigned char gShowScore = 0;
unsigned char gShowQuickHelp = 0;
unsigned char gWinnableGamesOn = 0;
unsigned char gShowPlayableCards = 0;
unsigned char gPlayRandomGames = 0;
unsigned char gAskIfTheyWantToGiveUp = 0;
unsigned char gUseWeaselVoice = 1;
unsigned char gSoundOn = 0;
unsigned char gMusicOn = 0;
unsigned char gShowStatsAfterGame = 0;
unsigned char gLeftHanded = 0;
unsigned char gCrazyWeaselEasterEggOn = 0;

short gGameChoice = kKlondikeId;

unsigned char gCheatMode = 0;
unsigned char gCountCheat = 0;

int gMouseTrackingMode = kTrackNothing;
int gResponseToResize = 0;
