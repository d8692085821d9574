// The seven window sizes: table and card dimensions, column spacing, and the
// choice of a size for a screen or a requested width and height.
#pragma once

#include "platform/WEXGeometry.h"
#include "rendering/TableState.h"

struct WindowSizeInfo {
    short tableWidth, tableHeight, cardWidth, cardHeight, columnSpacing;
    const char *label;  // the screen resolution the size suits
};

// The row of size 1..7, or null for any other value.
const WindowSizeInfo *WindowSizeRow(short size);
// The size whose table is nearest (|dw| + |dh|); the lower size on a tie.
short GetClosestSize(short width, short height);
WEXPoint DimensionsOfWindowSize(short size);  // v = table height, h = table width
// The largest size from 7 down to 2 whose table fits the screen (left, top,
// right, bottom), else 1; result becomes (0, 0, table width, table height).
void CalculatePerfectDocumentSize(int screen[4], WEXRect *result, short *size);
short GetColumnSpacing();  // of gWindowSize; 33 outside 1..7
// Sets the four dimensions from gWindowSize (unchanged outside 1..7); no window involved.
void SetSizeGlobals();
