// Card drawing and cursor choice: each drawing call issues drawing commands
// to gDrawView (DrawRedealButton to Offscreen 1).
#pragma once

#include "platform/WEXGeometry.h"

void DrawCard(short value, short suit, WEXRect *rect, unsigned char faceUp);
void DrawCardBack(WEXRect *rect);
void DrawEmptyPile(WEXRect *rect);
void DrawGreyedOutCard(short value, short suit, WEXRect *rect, unsigned char faceUp);
// redealsLeft: 10 for unlimited (no count mark), 0 for none (nothing drawn).
void DrawRedealButton(WEXRect *rect, unsigned char pressed, short redealsLeft);

void MyShowArrowCursor();
void SetOpenHandCursor();
void SetClosedHandCursor();
void NextCursor();
