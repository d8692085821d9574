// The two ways the engine issues a drawing command: into a view, or as a
// copy from an offscreen to the table window.
#pragma once

#include "platform/WEXGeometry.h"

class WEXRegion;
class WEXView;

// Runs the command already set up in the globals on target. A missing
// target (no offscreens yet, or no window) draws nothing but still resets
// the mode, as an executor would.
void IssueDrawing(WEXView *target, short mode);

// Lays the hilite's tint over region on target.
void PaintHiliteBlend(WEXView *target, WEXRegion *region);

// Copies r from Offscreen 1 (kCopyFromOffscreen1) or Offscreen 2
// (kCopyFromOffscreen2) to the same place on the table window.
void CopyToWindow(short mode, const WEXRect &r);

// The whole table from Offscreen 1 or 2 to the window. Nothing calls them.
void CopyOffscreen1ToWindow();
void CopyOffscreen2ToWindow();

// Clips the table window to its mask (the whole table when it has none) less
// `r`, by drawing mode 34, so that a card can fly out from under the card
// just laid at `r`; RestoreWindowMask (mode 35) lifts the clip again.
void MaskWindowExcept(const WEXRect &r);
void RestoreWindowMask();
