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

void LoadAllCursors();
void WEXShowCursor(short id);
void WEXShowArrowCursor();
void WEXShowWatchCursor();
void ShowMouse();
void HideMouse();
