// The current player's option flags, copied from the player record by the shell.
#pragma once

extern unsigned char gAutoPlayUpOn;     // autoplay to the foundations after moves and deals
extern unsigned char gFlyingCardsOn;    // animate moving cards
extern unsigned char gShowScore;        // show the score box
extern unsigned char gShowQuickHelp;    // quick help is shown
extern unsigned char gWinnableGamesOn;  // deal only from the winnable-seed lists
