#include "engine/EngineDrawing.h"

#include "platform/WEXRegion.h"
#include "rendering/DrawingCommands.h"
#include "shell/ZAVWindow.h"

void IssueDrawing(WEXView *target, short mode) {
    gDrawingMode = mode;
    if (target)
        target->Draw();
    gDrawingMode = kNoDrawingMode;
}

void PaintHiliteBlend(WEXView *target, WEXRegion *region) {
    gBlendAmount = 40000;
    gBlendHiliteRgn = region;
    IssueDrawing(target, kPaintBlendRgn);
    gBlendHiliteRgn = nullptr;  // the region ends here
}

void CopyToWindow(short mode, const WEXRect &r) {
    gSrcRect = r;
    gDestRect = r;
    IssueDrawing(gTheWindow, mode);
}

void MaskWindowExcept(const WEXRect &r) {
    if (!gTheWindow)
        return;
    WEXRegion *own = gTheWindow->GetMask();
    if (own && own->Width() > 0) {
        gNewMask.Set(own);
    } else {
        WEXRect whole = gTheWindow->bounds;
        gNewMask.Set(&whole);
    }
    WEXRect cut = r;
    WEXRegion hole;
    hole.Set(&cut);
    gNewMask.Subtract(&hole);
    IssueDrawing(gTheWindow, kSetNewMask);
}

void RestoreWindowMask() { IssueDrawing(gTheWindow, kRestoreMask); }
