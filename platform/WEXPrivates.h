// Private support of the platform's drawing classes.
#pragma once

#include <gdk/gdk.h>

// The colour map of the main window, the system one before it exists.
GdkColormap *WEXColormap();
// Where depth-1 bitmaps and pixmaps are made: the realised top-level window
// (the region window, else the main window), the root window without one.
GdkWindow *WEXBitmapWindow();
// Depth of the main window's pixmaps.
int WEXDepth();
// Brackets a request the X server may refuse; the pop flushes and answers
// the X error code, 0 when none.
void WEXTrapPush();
int WEXTrapPop();
// True between WEXBeginAllocations and WEXEndAllocations.
bool WEXAllocationsBatched();
// Logs at the error level, which ends the program.
[[noreturn]] void WEXFatal(const char *text);
