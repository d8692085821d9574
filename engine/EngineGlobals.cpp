/*
 * Defines the engine-wide globals declared in the header with zero, false or null starting values.
 * gVelocity is set to (0, 0) through Set in a lambda that runs at static initialization.
 */
#include "engine/EngineGlobals.h"

CGame *gGame = nullptr;

unsigned char gThrowsAllowed = 0;
unsigned char gQuickHelpHackOn = 0;
unsigned char gMovedACard = 0;
unsigned char gDoingDeal = 0;
short gKindOfMove = 0;
WEXPoint gVelocity = [] {
    WEXPoint p;
    p.Set(0, 0);
    return p;
}();
unsigned char gNotEnoughEmptySpacesFlag = 0;
short gScoreLeft = 0;
short gScoreTop = 0;
WEXRect gScoreRect;
WEXRect gQuickHelpRect;

unsigned char gWonPokerSquare = 0;
unsigned char gPlayingChallengeGame = 0;
unsigned char gGameStarted = 0;
unsigned char gGameWon = 0;
short gCurrentChalPlayerIndex = 0;
