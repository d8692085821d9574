// The current player's option flags, copied from the player record by the shell.
#pragma once

extern unsigned char gAutoPlayUpOn;     // autoplay to the foundations after moves and deals
extern unsigned char gFlyingCardsOn;    // animate moving cards
extern unsigned char gShowScore;        // show the score box
extern unsigned char gShowQuickHelp;    // quick help is shown
extern unsigned char gWinnableGamesOn;  // deal only from the winnable-seed lists
extern unsigned char gShowPlayableCards;      // hilite every card with a legal move
extern unsigned char gPlayRandomGames;        // a random game at each new deal
extern unsigned char gAskIfTheyWantToGiveUp;  // ask before abandoning a deal
extern unsigned char gUseWeaselVoice;         // spoken comments
extern unsigned char gSoundOn;
extern unsigned char gMusicOn;
extern unsigned char gShowStatsAfterGame;
