#include "engine/EngineDrawing.h"

#include "rendering/DrawingCommands.h"
#include "shell/ZAVWindow.h"

void IssueDrawing(WEXView *target, short mode) {
    gDrawingMode = mode;
    if (target)
        target->Draw();
    gDrawingMode = kNoDrawingMode;
}

void CopyToWindow(short mode, const WEXRect &r) {
    gSrcRect = r;
    gDestRect = r;
    IssueDrawing(gTheWindow, mode);
}
