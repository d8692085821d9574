// Stand-in until the table window exists: the class, its one instance and the input state the engine reads.
#pragma once

#include "platform/View.h"

class ZAVWindow : public WEXWindow {};

extern ZAVWindow *gTheWindow;
extern int gMouseTrackingMode;  // 7: nothing tracked
extern int gResponseToResize;   // 1 while the full redraw after a size change runs
