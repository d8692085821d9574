#include "engine/EngineDrawing.h"

#include "platform/View.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVServices.h"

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
    IssueDrawing(gServices().TableWindow(), mode);
}
