/*
 * Sends drawing commands by setting gDrawingMode, asking the target view to draw and then clearing
 * the mode. The other helpers first fill the globals a command reads: the blend amount and region,
 * the source and destination rectangles, or the new mask.
 */
#include "engine/EngineDrawing.h"

#include "platform/View.h"
#include "platform/WEXRegion.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVServices.h"

void IssueDrawing(WEXView *target, short mode) {
    gDrawingMode = mode;
    if (target)
        target->Draw();
    // The mode is reset even with no target, so a later draw never finds a stale mode.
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

void MaskWindowExcept(const WEXRect &r) {
    WEXWindow *window = gServices().TableWindow();
    if (!window)
        return;
    // A window not on a display (tests) has no regions to make.
    if (window->drawable) {
        WEXRegion *own = window->GetMask();
        // A mask of zero width counts as no mask, and the window's bounds are used instead.
        if (own && own->Width() > 0) {
            gNewMask.Set(own);
        } else {
            WEXRect whole = window->bounds;
            gNewMask.Set(&whole);
        }
        WEXRect cut = r;
        WEXRegion hole;
        hole.Set(&cut);
        gNewMask.Subtract(&hole);
    }
    // The command is issued even with no drawable, so the mask mode still reaches the window's
    // Draw.
    IssueDrawing(window, kSetNewMask);
}

void RestoreWindowMask() { IssueDrawing(gServices().TableWindow(), kRestoreMask); }
