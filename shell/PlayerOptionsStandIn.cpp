// Stand-in until players exist: every option off.
#include "shell/PlayerOptions.h"

unsigned char gAutoPlayUpOn = 0;
unsigned char gFlyingCardsOn = 0;
unsigned char gShowScore = 0;
unsigned char gShowQuickHelp = 0;
unsigned char gWinnableGamesOn = 0;
