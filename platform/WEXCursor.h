// The table window's pointer shapes: the toolkit's arrow and watch, and
// twenty built-in 32 x 32 cursors compiled into the program.
#pragma once

#include "platform/WEXLinkedList.h"

typedef struct _GdkCursor GdkCursor;

// Built-in cursor numbers.
enum BuiltInCursorId {
    kArrowCursor = 0,
    kBusyCursor1 = 1,  // 1 to 8: the busy animation
    kBusyCursor8 = 8,
    kLeftArrowCursor = 9,
    kOpenHandCursor = 10,
    kClosedHandCursor = 11,
    kCheatOpenHandCursor = 12,
    kCheatClosedHandCursor = 13,
    kLeftOpenHandCursor = 14,
    kLeftClosedHandCursor = 15,
    kLeftCheatOpenHandCursor = 16,
    kLeftCheatClosedHandCursor = 17,
    kCheatArrowCursor = 18,
    kLeftCheatArrowCursor = 19,
    kBuiltInCursorCount = 20
};

class WEXCursor : public WEXLinkedList {
public:
    WEXCursor();
    ~WEXCursor() override;
    WEXCursor *GetNext() const { return static_cast<WEXCursor *>(next); }

    short id;
    GdkCursor *cursor;
};

// Makes the built-in cursors available; each is made when first shown
// (all at once with the general picture code).
void LoadAllCursors();
// The 32 x 32 bitmaps of a built-in picture, 4 bytes a row, the leftmost
// pixel of each 8 in the lowest bit.
void WEXCursorBits(short id, unsigned char source[128], unsigned char mask[128]);
bool WEXCursorIsRed(short id);
void WEXShowCursor(short id);
void WEXShowArrowCursor();
void WEXShowWatchCursor();
void ShowMouse();
void HideMouse();
