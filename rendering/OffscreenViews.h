// The small offscreen views the table is composed from (background, card
// back, pile and score indentations, moving pile, gradient column), their
// allocation as one set per window size, and the full redraw.
#pragma once

#include "platform/View.h"
#include "rendering/ZAVOffscreen.h"

class BackgroundOffView : public WEXOffView {
public:
    ~BackgroundOffView() override;
    void DoDraw() override;
    void DrawBackground(WEXRect *r);
    void DoGradient(WEXColor *top, WEXColor *bottom, WEXRect *r);
    WEXImage fImage;
    bool fDrawn = false;  // DoDraw has run since the view was made

private:
    bool TryDrawBackground(WEXRect *r);  // false when a picture could not be read
    bool DrawPicture(WEXPicture *picture, WEXRect *r);
};

class GradientOffView : public WEXOffView {
public:
    ~GradientOffView() override;
    void DoDraw() override { DrawGradientLine(); }
    void DrawGradientLine();
    WEXImage fImage;
    WEXColor fFrom{};
    WEXColor fTo{};
};

class CardBackOffView : public WEXOffView {
public:
    ~CardBackOffView() override;
    void DoDraw() override;
    WEXImage fImage;
};

class PileOffView : public WEXOffView {
public:
    ~PileOffView() override;
    void DoDraw() override;
    WEXImage fImage;
};

class ScoreIndentationOffView : public WEXOffView {
public:
    ~ScoreIndentationOffView() override;
    void DoDraw() override;
    void GetSourceRect(WEXRect *r);
    WEXImage fImage;
    short fWidth = 0;
    short fHeight = 0;
};

// Executes the few commands a dragged or flying pile needs.
class CMovingPileOffView : public ZAVOffscreen {
public:
    ~CMovingPileOffView() override;
    void DoDraw() override;
};

class CardsOffView;

extern BackgroundOffView *gBackgroundOffView;
extern GradientOffView *gGradOffView;
extern CardBackOffView *gCardBackOffView;
extern PileOffView *gPileOffView;
extern ScoreIndentationOffView *gScoreIndentationOffView;
extern CMovingPileOffView *gMovingPileOffView;
extern CardsOffView *gCardsOffView;
extern short gBGError;  // 15 when not even the default pattern could be read

// Test seam: when set, asked before the bits of every offscreen view are
// allocated; false refuses them as a server out of memory would.
extern bool (*gOffViewAllocationCheck)(short width, short height);

// Gives view its own image of width x height, cleared to black unless black
// is false, with a black pen, and sizes the view to viewWidth x viewHeight at
// (0, 0). 0 or the failing step's code.
short SetUpOffView(WEXOffView *view, WEXImage *image, short width, short height, short depth, short viewWidth,
                   short viewHeight, bool black = true);

short CreateBackgroundOffView();
short CreateMovingPileOffView();
short CreateCardBackOffView();
short CreateScoreIndentationOffView();
short CreatePileOffView();
short CreateGradOffView(WEXPoint size, WEXColor *from, WEXColor *to);
void DisposeGradOffView();

// The four dimensions from gWindowSize, then the table window's Size (when
// there is one); nothing outside sizes 1..7.
void FixWindowSize();
// 0, or -666 when not even window size 1 fits. movingViewsLater leaves
// Offscreen 2 and the moving pile view, which only cards in motion use, to
// MakeMovingViews; a window size change makes them all at once.
short AllocateEverything(bool movingViewsLater = false);
// AllocateEverything in two halves: the requests are sent, and the program
// goes on with work of its own while the X server makes the views; nothing
// may use them before FinishAllocatingEverything has answered 0.
void StartAllocatingEverything(bool movingViewsLater);
short FinishAllocatingEverything();
// Makes the views left for later, erased as UpdateOffscreenViews would; 0
// when they exist or none were left, else the failing step's code (they are
// asked for again at the next call).
short MakeMovingViews();
// The views of cards in motion, made first when they were left for later.
ZAVOffscreen *Offscreen2();
CMovingPileOffView *MovingPileOffView();
short UpdateOffscreenViews();
short DrawEverything();
void DisposeAllTheOffscreenStuff();
