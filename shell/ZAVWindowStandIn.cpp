// Stand-in until the table window exists.
#include "shell/ZAVWindow.h"

ZAVWindow *gTheWindow = nullptr;
int gMouseTrackingMode = 7;
int gResponseToResize = 0;
