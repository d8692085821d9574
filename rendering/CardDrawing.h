// Card drawing and cursor choice: each drawing call issues drawing commands
// to gDrawView (DrawRedealButton to Offscreen 1); the fixed colours.
#pragma once

#include "platform/WEXGeometry.h"

void DrawCard(short value, short suit, WEXRect *rect, unsigned char faceUp);
void DrawCardBack(WEXRect *rect);
void DrawEmptyPile(WEXRect *rect);
void DrawGreyedOutCard(short value, short suit, WEXRect *rect, unsigned char faceUp);
// redealsLeft: 10 for unlimited (no count mark), 0 for none (nothing drawn).
void DrawRedealButton(WEXRect *rect, unsigned char pressed, short redealsLeft);
void DrawShadow(WEXRect *rect);  // placeholder: draws nothing

extern WEXColor gMyBlackColor;
extern WEXColor gMyWhiteColor;
extern WEXColor gMyExtraLightGrayColor;
extern WEXColor gMyLightGrayColor;
extern WEXColor gMyGrayColor;
extern WEXColor gMyDarkGrayColor;
extern WEXColor gMyRedColor;
extern WEXColor gMyBlueColor;
void SetUpColors();

extern short gCursorIndex;  // phase of the busy cursor
void MyShowArrowCursor();
void SetOpenHandCursor();
void SetClosedHandCursor();
void NextCursor();
// The cursor ids the two hand functions show in the current mode.
short OpenHandCursorId();
short ClosedHandCursorId();
