/*
 * Holds the globals for each offscreen view, gives a new view its image, and creates each kind of
 * view at sizes taken from the window and card globals. SetUpOffView stops at the first step that
 * leaves gErrorCode set and returns that code, so CreateOffView can free the half-made view. The
 * gradient view alone is disposed here, its bits before the view.
 */
#include "rendering/OffViewCreation.h"

#include "platform/WEXDebug.h"
#include "platform/WEXImage.h"
#include "rendering/CardsOffView.h"
#include "rendering/TableState.h"

BackgroundOffView *gBackgroundOffView = nullptr;
GradientOffView *gGradOffView = nullptr;
CardBackOffView *gCardBackOffView = nullptr;
PileOffView *gPileOffView = nullptr;
ScoreIndentationOffView *gScoreIndentationOffView = nullptr;
CMovingPileOffView *gMovingPileOffView = nullptr;
CardsOffView *gCardsOffView = nullptr;
short gBGError = 0;
bool (*gOffViewAllocationCheck)(short width, short height) = nullptr;

short SetUpOffView(WEXOffView *view, WEXImage *image, short width, short height, short depth, short viewWidth,
                   short viewHeight, bool black) {
    view->Init(depth);
    if (gErrorCode)
        return static_cast<short>(gErrorCode);
    image->Init(nullptr, width, height, depth);
    if (gErrorCode)
        return static_cast<short>(gErrorCode);
    // A refusal sets -108, the code a failed allocation gets, and skips AllocateBits. The check
    // below then returns that code.
    if (gOffViewAllocationCheck && !gOffViewAllocationCheck(width, height))
        SetErrorCode(-108);
    else
        image->AllocateBits();
    if (gErrorCode)
        return static_cast<short>(gErrorCode);
    view->SetImage(image);
    // New pixmaps hold whatever the server had there: start from black
    // (clearing also brings the server's memory in, which takes a while).
    WEXColor pen;
    pen.Set(0, 0, 0);
    view->SetForeColor(&pen);
    if (black)
        view->Paint(&image->bounds);
    view->Move(0, 0);
    view->Size(viewWidth, viewHeight);
    return 0;
}

short CreateBackgroundOffView() {
    return CreateOffView(&gBackgroundOffView, gWindowWidth, gWindowHeight, 8, gWindowWidth, gWindowHeight);
}

short CreateMovingPileOffView() {
    return CreateOffView(&gMovingPileOffView, gCardWidth, gWindowHeight, 8, gCardWidth, gWindowHeight);
}

short CreateCardBackOffView() {
    return CreateOffView(&gCardBackOffView, gCardWidth, gCardHeight, gDepth, gCardWidth, gCardHeight);
}

short CreateScoreIndentationOffView() {
    // The picture is loaded only for its size, and its bits are freed at once. A zero or negative
    // width or height falls back to 90 x 46.
    WEXPicture measure;
    measure.Load(10010);
    short width = measure.bounds.Width(), height = measure.bounds.Height();
    measure.DisposeBits();
    if (width <= 0 || height <= 0) {
        // Without its picture the box keeps its usual size.
        VDebugStr("Couldn't measure the score indentation picture");
        width = 90;
        height = 46;
    }
    return CreateOffView(&gScoreIndentationOffView, width, height, gDepth, width, height);
}

// The image is always 48 x 68, while the view takes the current card size.
short CreatePileOffView() { return CreateOffView(&gPileOffView, 48, 68, gDepth, gCardWidth, gCardHeight); }

short CreateGradOffView(WEXPoint size, WEXColor *from, WEXColor *to) {
    // Cleared first, because CreateOffView leaves *out untouched on failure. A failed call then
    // leaves null, not the previous view.
    gGradOffView = nullptr;
    short status = CreateOffView(&gGradOffView, size.h, size.v, 32, size.h, size.v);
    if (status == 0) {
        gGradOffView->fFrom = *from;
        gGradOffView->fTo = *to;
    }
    return status;
}

void DisposeGradOffView() {
    if (!gGradOffView)
        return;
    gGradOffView->fImage.DisposeBits();
    delete gGradOffView;
    gGradOffView = nullptr;
}
