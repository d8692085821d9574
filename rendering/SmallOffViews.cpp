/*
 * Draws the small fixed pictures and the gradient column. These are a card back picked from the
 * game or a dated back, the pile slot and the score box. Each picture is drawn only when it has a
 * pixmap.
 */
#include "platform/WEXImage.h"
#include "rendering/OffscreenViews.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVServices.h"

GradientOffView::~GradientOffView() {}
CardBackOffView::~CardBackOffView() {}
PileOffView::~PileOffView() {}
ScoreIndentationOffView::~ScoreIndentationOffView() {}

void GradientOffView::DrawGradientLine() {
    const int rows = bounds.bottom - bounds.top;
    if (rows <= 0)
        return;
    // Each step is the color difference divided by the row count, truncated. From 0 to 1000 over
    // 300 rows, the step is 3 and the last row gets 897, not 1000.
    const short redStep = static_cast<short>((fTo.red - fFrom.red) / rows);
    const short greenStep = static_cast<short>((fTo.green - fFrom.green) / rows);
    const short blueStep = static_cast<short>((fTo.blue - fFrom.blue) / rows);
    WEXColor c = fFrom;
    for (short v = bounds.top; v < bounds.bottom; v++) {
        Set1Pixel(bounds.left, v, &c);
        c.red = static_cast<unsigned short>(c.red + redStep);
        c.green = static_cast<unsigned short>(c.green + greenStep);
        c.blue = static_cast<unsigned short>(c.blue + blueStep);
    }
}

void CardBackOffView::DoDraw() {
    short id = 0;
    if (!gServices().CheckForCardBackEasterEgg(&id))
        id = static_cast<short>(2001 + gGameChoice);
    WEXPicture back;
    back.Load(id);
    WEXRound card;
    card.rect.Set(0, 0, gCardWidth, gCardHeight);
    card.SetRound(gCardCurve, gCardCurve);
    if (back.pixmap)
        Draw(&back, &card.rect);
    Frame(&card);
}

void PileOffView::DoDraw() {
    WEXPicture slot;
    slot.Load(1500);
    WEXRect r(0, 0, 48, 68);
    if (slot.pixmap)
        Draw(&slot, &r);
}

void ScoreIndentationOffView::DoDraw() {
    WEXPicture box;
    box.Load(10010);
    // The size is read from the picture at each draw, so GetSourceRect gives 0 x 0 until DoDraw
    // has run.
    fWidth = static_cast<short>(box.bounds.Width());
    fHeight = static_cast<short>(box.bounds.Height());
    WEXRect r(0, 0, fWidth, fHeight);
    if (box.pixmap)
        Draw(&box, &r);
}

void ScoreIndentationOffView::GetSourceRect(WEXRect *r) { r->Set(0, 0, fWidth, fHeight); }
