// Engine-wide state kept beside the current game. The values the shell
// writes for every layer (options, sizes, cheats) come with it.
#pragma once

#include "platform/WEXGeometry.h"
#include "rendering/TableState.h"

class CGame;

extern CGame *gGame;  // the current game, replaced at every deal

// Set by the game factory, not a player option: a released card with speed is thrown.
extern unsigned char gThrowsAllowed;

extern unsigned char gQuickHelpHackOn;  // Draw also draws the quick-help picture
extern unsigned char gMovedACard;       // a card has been moved in this deal
extern unsigned char gDoingDeal;        // a deal, with its autoplay, is running
extern short gKindOfMove;               // move kind of the drag being finished
extern WEXPoint gVelocity;              // (0, 0): start velocity of moves that are not drags
extern unsigned char gNotEnoughEmptySpacesFlag;
extern short gScoreLeft;  // score box position for the next score drawing
extern short gScoreTop;
extern WEXRect gScoreRect;      // the score box last drawn
extern WEXRect gQuickHelpRect;  // the quick-help picture last drawn

// Game ids the engine tests gGameChoice against, set by the shell at start-up.

// Game-flow flags, written and read by the shell.
extern unsigned char gWonPokerSquare;
extern unsigned char gPlayingChallengeGame;
extern unsigned char gGameStarted;
extern unsigned char gGameWon;
extern short gCurrentChalPlayerIndex;
