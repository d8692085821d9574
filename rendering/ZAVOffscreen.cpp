/*
 * Creates the two window-sized offscreens and carries out one drawing command at a time on them. A
 * caller sets gDrawingMode and the globals that mode reads (gSrcRect, gDestRect, gHiliteMode,
 * gPictID and others), then calls DoDraw. DoDraw dispatches on the mode, draws, and then resets
 * gHiliteMode to 2 and gDrawingMode to kNoDrawingMode, so every command needs its globals set
 * again. Card-shaped copies clip through PushCardMask, which builds fScratch from gCardMaskRgn and
 * the current mask. Some commands leave gDestRect or gSrcRect changed for the caller to read.
 */
#include "rendering/ZAVOffscreen.h"

#include <cstdio>

#include "platform/WEXDebug.h"
#include "rendering/CardDrawing.h"
#include "rendering/CardsOffView.h"
#include "rendering/DrawingCommands.h"
#include "rendering/OffViewCreation.h"
#include "rendering/OffscreenViews.h"
#include "rendering/TableState.h"
#include "rendering/ZAVServices.h"

ZAVOffscreen::ZAVOffscreen() {}

ZAVOffscreen::~ZAVOffscreen() {}

short CreateOffscreen(ZAVOffscreen **out) {
    // Sized to gWindowWidth by gWindowHeight at gDepth as those globals stand at this call.
    return CreateOffView(out, gWindowWidth, gWindowHeight, gDepth, gWindowWidth, gWindowHeight);
}

short CreateOffscreen1() {
    short status = CreateOffscreen(&gOffscreen1);
    // The index is set only when a view exists; the status is returned either way.
    if (gOffscreen1)
        gOffscreen1->which = 0;
    return status;
}

short CreateOffscreen2() {
    short status = CreateOffscreen(&gOffscreen2);
    if (gOffscreen2)
        gOffscreen2->which = 1;
    return status;
}

void ZAVOffscreen::CopyFrom(WEXOffView *source, short mode, WEXRect *src, WEXRect *dst) {
    if (source && source->image)
        Draw(source->image, mode, src, dst);
}

void ZAVOffscreen::CopyCurrentMask(WEXRegion *into) {
    // A view that never had a mask set draws on all of itself.
    if (maskDepth == 0 && !clipSet)
        into->Set(&bounds);
    else
        into->Set(mask);
}

void ZAVOffscreen::CopyCurrentMaskWithin(WEXRect *r, WEXRegion *into) {
    // With no mask or clip, the result is the view's bounds cut to r; otherwise it is the mask
    // intersected with r.
    if (maskDepth == 0 && !clipSet) {
        WEXRect area = bounds;
        area.Intersect(r);
        into->Set(&area);
    } else {
        WEXRegion area;
        area.Set(r);
        mask->Intersect(&area, into);
    }
}

bool ZAVOffscreen::PushCardMask() {
    const short h = gDestRect.left, v = gDestRect.top;
    // gCardMaskRgn is kept at the origin: it is moved to the card's place only for this
    // intersection and moved back below, so the next call again starts from the origin.
    gCardMaskRgn.Offset(h, v);
    if (maskDepth == 0 && !clipSet)
        fScratch.Set(&gCardMaskRgn);
    else
        mask->Intersect(&gCardMaskRgn, &fScratch);
    gCardMaskRgn.Offset(static_cast<short>(-h), static_cast<short>(-v));
    // An empty clip would draw unclipped: nothing is to be drawn then.
    if (fScratch.bounds.rect.IsEmpty() || !fScratch.mask)
        return false;
    // Only after a true return does the caller owe a PopMask.
    PushMask(&fScratch);
    return true;
}

void ZAVOffscreen::DrawIndentation(WEXOffView *source) {
    if (!source || !source->image)
        return;
    WEXRegion ring;
    // The ring starts as the visible part of gDestRect, less a 4-pixel inset. For a card at (0, 0,
    // 71, 96) the inside is (4, 4, 67, 92), so only a 4-pixel frame is drawn.
    CopyCurrentMaskWithin(&gDestRect, &ring);
    WEXRect inside = gDestRect;
    inside.Inset(4, 4);
    // An area 8 pixels wide or high, or less, has no inside, so the whole visible area is drawn.
    if (!inside.IsEmpty()) {
        WEXRegion hole;
        hole.Set(&inside);
        ring.Subtract(&hole);
    }
    if (ring.bounds.rect.IsEmpty())
        return;
    PushMask(&ring);
    SetBlend(20000);
    Draw(source->image, 5, &gSrcRect, &gDestRect);
    PopMask();
}

void ZAVOffscreen::DrawCentredImage(short depth, short mode) {
    WEXImage picture;
    picture.Load(depth, gPictID);
    // Centring example: gDestRect (10, 20, 110, 80) is 100 by 60 and the picture is 40 by 20, so r
    // becomes (40, 40, 80, 60).
    const short width = picture.bounds.Width(), height = picture.bounds.Height();
    WEXRect r(0, 0, width, height);
    r.Offset(static_cast<short>(gDestRect.left + (gDestRect.Width() - width) / 2),
             static_cast<short>(gDestRect.top + (gDestRect.Height() - height) / 2));
    if (picture.pixmap) {
        WEXRect whole = picture.bounds;
        Draw(&picture, mode, &whole, &r);
    } else {
        VDebugStr("Couldn't load picture %d", gPictID);
    }
    picture.DisposeBits();
    // gDestRect is left as the picture's placed rectangle for the caller.
    gDestRect = r;
}

void ZAVOffscreen::DoDraw() {
    const short mode = gDrawingMode;
    switch (mode) {
    case kNoDrawingMode: VDebugStr("drawing mode wasn't set"); break;
    case kCopyFromOffscreen1: CopyFrom(gOffscreen1, 1, &gSrcRect, &gDestRect); break;
    case kCopyFromOffscreen2: CopyFrom(gOffscreen2, 1, &gSrcRect, &gDestRect); break;
    case kCopyFromCardsView: {
        // A look the server has no room for leaves the card in its normal look.
        WEXOffView *look = gCardsOffView ? gCardsOffView->Look(gHiliteMode) : nullptr;
        if (!look)
            look = gCardsOffView;
        // Nothing is copied when the card's outline misses the current mask entirely.
        if (PushCardMask()) {
            CopyFrom(look, 1, &gSrcRect, &gDestRect);
            PopMask();
        }
        // The source is left moved down by the look's band of four rows:
        // callers of this command expect it there.
        gSrcRect.Offset(0, static_cast<short>((gHiliteMode == 2 ? 0 : gHiliteMode == 0 ? 4 : 8) * gCardHeight));
        break;
    }
    case kCopyFromBackgroundView: CopyFrom(gBackgroundOffView, 1, &gSrcRect, &gDestRect); break;
    case kCopyFromCardBackView:
        if (PushCardMask()) {
            // In any mode other than 2, the mask is pushed and popped and nothing is drawn.
            if (gHiliteMode == 2)
                CopyFrom(gCardBackOffView, 1, &gSrcRect, &gDestRect);
            PopMask();
        }
        break;
    case kCopyFromMovingPileView: {
        WEXRound shape;
        shape.rect = gDestRect;
        shape.SetRound(gCardCurve, gCardCurve);
        // This rounded shape is not cut by the current mask, unlike the clip PushCardMask builds.
        fScratch.Set(&shape);
        if (!fScratch.bounds.rect.IsEmpty()) {
            PushMask(&fScratch);
            CopyFrom(gMovingPileOffView, 1, &gSrcRect, &gDestRect);
            PopMask();
        }
        break;
    }
    case kDrawScore: gServices().DrawScore(gScoreToDraw); break;
    case kDrawPicture: {
        WEXPicture picture;
        picture.Load(gPictID);
        if (picture.pixmap)
            Draw(&picture, &gDestRect);
        else
            VDebugStr("Couldn't load picture %d", gPictID);
        break;
    }
    // Mode 13 is accepted and draws nothing.
    case 13: break;
    case kDrawClippedPicture: {
        WEXRegion clip;
        // The clip is taken from gDestRect before it is resized below, so the drawn picture stays
        // cut to the rectangle the caller gave.
        clip.Set(&gDestRect);
        PushMask(&clip);
        WEXPicture picture;
        picture.Load(gPictID);
        // gDestRect takes the picture's size at its own top-left corner, whether or not the load
        // succeeded.
        gDestRect.right = static_cast<short>(gDestRect.left + picture.bounds.Width());
        gDestRect.bottom = static_cast<short>(gDestRect.top + picture.bounds.Height());
        if (picture.pixmap) {
            // A picture's own mask would replace the clip: the rectangle wins here.
            GdkBitmap *own = picture.mask;
            picture.mask = nullptr;
            Draw(&picture, &gDestRect);
            // The picture's mask is put back before the picture goes out of scope.
            picture.mask = own;
        } else {
            VDebugStr("Couldn't load picture %d", gPictID);
        }
        PopMask();
        break;
    }
    case kDrawImage8: DrawCentredImage(8, 0); break;
    case kDrawScoreIndentation:
        if (gScoreIndentationOffView) {
            // DrawIndentation reads gSrcRect, so the view's source rectangle has to be in place
            // first.
            gScoreIndentationOffView->GetSourceRect(&gSrcRect);
            DrawIndentation(gScoreIndentationOffView);
        }
        break;
    case kDrawString: Draw(gTheString, gDestRect.left, gDestRect.top, 0); break;
    case kDrawImage32: DrawCentredImage(32, 3); break;
    // The background is copied onto gSrcRect itself; gDestRect is not read.
    case kErase: CopyFrom(gBackgroundOffView, 1, &gSrcRect, &gSrcRect); break;
    case kCopyBackgroundThroughRgn:
        if (PushCardMask()) {
            CopyFrom(gBackgroundOffView, 1, &gSrcRect, &gDestRect);
            PopMask();
        }
        break;
    case kPaintWhite:
        SetForeColor(&gMyWhiteColor);
        Paint(&gDestRect);
        // The fore colour is left black, whatever it was before.
        SetForeColor(&gMyBlackColor);
        break;
    case kFrameRect: Frame(&gSrcRect); break;
    case kFrameOval: printf("kFrameOval: not implemented\n"); break;
    case kPaintRect: Paint(&gSrcRect); break;
    case kPaintBlendRgn:
        SetBlend(gBlendAmount);
        SetPenMode(4);
        if (gBlendHiliteRgn)
            Paint(gBlendHiliteRgn);
        // The pen mode returns to 0; the blend amount set above stays.
        SetPenMode(0);
        break;
    case kDrawStackHilited: DrawStack(1); break;
    case kDrawStack: DrawStack(0); break;
    case kDrawPileIndentation: DrawIndentation(gPileOffView); break;
    case kDrawGreyedCard: {
        // The inset stays on gDestRect after the command.
        gDestRect.Inset(4, 4);
        // Only the card's part of the mask, with the whole mask's checker.
        WEXRegion greyed;
        // The checker is aligned to the whole mask's corner rather than the card's, so adjacent
        // greyed pieces share one pattern.
        const WEXRect &whole = maskDepth == 0 && !clipSet ? bounds : mask->bounds.rect;
        const short h = whole.left, v = whole.top;
        CopyCurrentMaskWithin(&gDestRect, &greyed);
        greyed.Stipple(h, v);
        if (!greyed.bounds.rect.IsEmpty()) {
            PushMask(&greyed);
            CopyFrom(gCardsOffView, 5, &gSrcRect, &gDestRect);
            PopMask();
        }
        break;
    }
    case kDrawCornerPicture: {
        WEXPicture picture;
        picture.Load(750);
        // A 15-by-15 square in the window's bottom-right corner.
        WEXRect corner(static_cast<short>(gWindowWidth - 15), static_cast<short>(gWindowHeight - 15), gWindowWidth,
                       gWindowHeight);
        if (picture.pixmap)
            Draw(&picture, &corner);
        break;
    }
    case kSetNewMask:
        // Each kSetNewMask overwrites fSavedMask, so a second one before kRestoreMask loses the
        // first mask saved.
        CopyCurrentMask(&fSavedMask);
        SetMask(&gNewMask);
        break;
    case kRestoreMask: SetMask(&fSavedMask); break;
    default: VDebugStr("that drawing mode isn't supported yet."); break;
    }
    // Resetting these two globals makes every command one-shot: a repeat DoDraw without setting
    // them only reports the missing mode.
    gHiliteMode = 2;
    gDrawingMode = kNoDrawingMode;
}

void ZAVOffscreen::DrawStack(unsigned char drawEmptySpot) {
    const StackPicture *stack = gTheStack;
    if (!stack)
        return;
    const short n = stack->count;
    const WEXRect top = stack->top, first = stack->first, last = stack->last;
    WEXPattern solid;
    solid.SetBlack();
    // An empty stack clears the area of its top and last places, grown by 2 pixels on each side.
    // Top (10, 10, 81, 106) and last (14, 14, 85, 110) clear (8, 8, 87, 112).
    if (n < 1) {
        WEXRect spot = top;
        spot.Union(&last);
        spot.Inset(-2, -2);
        CopyFrom(gBackgroundOffView, 1, &spot, &spot);
        // As any pile: an empty stack shows the empty-pile picture.
        if (drawEmptySpot && stack->capacity >= 1) {
            WEXRect emptySpot = stack->emptySpot;
            DrawEmptyPile(&emptySpot);
        }
        return;
    }
    WEXRect extent = first;
    extent.Union(&last);
    // For a stack with cards, only first through last is cleared before the edges are painted over
    // it.
    CopyFrom(gBackgroundOffView, 1, &extent, &extent);

    WEXPattern leftEdge, bottomEdge;
    leftEdge.Load(5000);
    bottomEdge.Load(5001);
    WEXPolygon side;
    side.Reset();
    // The side polygon runs from the top card's left edge back to the first card's, and repeats
    // its start point to close.
    side.Add(top.left, static_cast<short>(top.top + 2));
    side.Add(first.left, static_cast<short>(first.top + 3));
    side.Add(first.left, static_cast<short>(first.bottom - 3));
    side.Add(top.left, static_cast<short>(top.bottom - 3));
    side.Add(top.left, static_cast<short>(top.top + 2));
    SetPattern(&leftEdge);
    Paint(&side);
    WEXPolygon base;
    base.Reset();
    base.Add(top.left, top.bottom);
    base.Add(first.left, first.bottom);
    base.Add(static_cast<short>(first.right - 2), first.bottom);
    base.Add(static_cast<short>(top.right - 2), top.bottom);
    base.Add(top.left, top.bottom);
    SetPattern(&bottomEdge);
    Paint(&base);

    // More than four cards add five alternating grey and black lines along the lower-left edge.
    if (n > 4) {
        SetPattern(&solid);
        struct EdgeLine {
            WEXColor *color;
            short h1, v1, h2, v2;
        };
        const EdgeLine lines[5] = {
            {&gMyGrayColor, first.left, static_cast<short>(first.bottom - 3), static_cast<short>(top.left - 1),
             static_cast<short>(top.bottom - 2)},
            {&gMyBlackColor, static_cast<short>(first.left + 1), static_cast<short>(first.bottom - 3), top.left,
             static_cast<short>(top.bottom - 2)},
            {&gMyGrayColor, static_cast<short>(first.left + 1), static_cast<short>(first.bottom - 2), top.left,
             static_cast<short>(top.bottom - 1)},
            {&gMyBlackColor, static_cast<short>(first.left + 2), static_cast<short>(first.bottom - 2),
             static_cast<short>(top.left + 1), static_cast<short>(top.bottom - 1)},
            {&gMyGrayColor, static_cast<short>(first.left + 2), static_cast<short>(first.bottom - 1),
             static_cast<short>(top.left + 1), top.bottom},
        };
        for (const EdgeLine &e : lines) {
            SetForeColor(e.color);
            WEXLine line;
            line.Set(e.h1, e.v1, e.h2, e.v2);
            Draw(&line);
        }
        SetForeColor(&gMyBlackColor);
    }

    // The solid pattern is set back before the card is drawn, after the edge patterns.
    SetPattern(&solid);
    WEXRect topPlace = top;
    // A face-down top card is drawn with value 0, suit 0 and face flag 0.
    if (stack->topFaceUp)
        DrawCard(stack->topValue, stack->topSuit, &topPlace, 1);
    else
        DrawCard(0, 0, &topPlace, 0);
}
