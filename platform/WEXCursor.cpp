/*
 * Builds and frees cursor records, and the functions for showing cursors here do nothing.
 */
#include "platform/WEXCursor.h"

#include <gdk/gdk.h>

WEXCursor::WEXCursor() : id(-1), cursor(nullptr) {}
WEXCursor::~WEXCursor() {
    if (cursor) gdk_cursor_unref(cursor);
}
void LoadAllCursors() {}
void WEXShowCursor(short) {}
void WEXShowArrowCursor() {}
void WEXShowWatchCursor() {}
void ShowMouse() {}
void HideMouse() {}
