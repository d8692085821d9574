/*
 * Defines the parameter globals shared by the drawing commands, all idle at start: mode
 * kNoDrawingMode and null view, stack, string and offscreens.
 */
#include "rendering/DrawingCommands.h"

#include "platform/WEXRegion.h"

short gDrawingMode = kNoDrawingMode;
WEXRect gSrcRect;
WEXRect gDestRect;
WEXView *gDrawView = nullptr;
short gHiliteMode = 0;
short gPictID = 0;
const StackPicture *gTheStack = nullptr;
short gScoreToDraw = 0;
unsigned short gBlendAmount = 0;
WEXRegion *gBlendHiliteRgn = nullptr;
WEXRegion gNewMask;
char *gTheString = nullptr;
ZAVOffscreen *gOffscreen1 = nullptr;
ZAVOffscreen *gOffscreen2 = nullptr;
