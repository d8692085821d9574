#include "rendering/CardsOffView.h"

#include <climits>

#include "platform/PicturesAhead.h"
#include "platform/WEXDebug.h"
#include "platform/XpmReader.h"
#include "rendering/CardDrawing.h"
#include "rendering/OffViewCreation.h"
#include "rendering/TableState.h"
#include "rendering/ZAVServices.h"

WEXRect gCardRects[53];
WEXRegion gCardMaskRgn;

namespace {

bool SizeClassKnown() { return gWindowSize >= 1 && gWindowSize <= 7; }

// The faces sheet of base 13000 or 13100 at the window size: one for sizes
// 1 to 3, then one each.
short FacesSheet(short base) {
    return static_cast<short>(base + (gWindowSize > 3 && SizeClassKnown() ? gWindowSize - 3 : 0));
}

// The face cells hold the start-up card size before the faces are first drawn.
const bool sCellsReady = (SetUpOffScreenRectArray(), true);
}  // namespace

CardsOffView::~CardsOffView() {
    for (FacesLookView *&look : fLooks) {
        if (look)
            look->fImage.DisposeBits();
        delete look;
        look = nullptr;
    }
}

short CreateCardsOffView() {
    CardsOffView *view = nullptr;
    // Not cleared: every band is drawn whole before it is read.
    short status = CreateOffView(&view, CardsOffView::kWidth, CardsOffView::kHeight, 8, CardsOffView::kWidth,
                                 CardsOffView::kHeight, false);
    if (status == 0) {
        gCardsOffView = view;
        view->fLastPicture = -1;
        view->fLastCardWidth = 0;
    }
    return status;
}

void DecodeFacesAhead() {
    if (WEXGeneralPictureCode())
        return;
    DecodePictureAhead(FacesSheet(13000));
    DecodePictureAhead(FacesSheet(13100));
}

void SetUpOffScreenRectArray() {
    for (short suitRow = 0; suitRow < 4; suitRow++) {
        for (short value = 1; value <= 13; value++) {
            short left = static_cast<short>((value - 1) * gCardWidth);
            short top = static_cast<short>(suitRow * gCardHeight);
            gCardRects[suitRow * 13 + value].Set(left, top, static_cast<short>(left + gCardWidth),
                                                 static_cast<short>(top + gCardHeight));
        }
    }
}

void SetUpCardMask() {
    WEXRound card;
    card.rect.Set(0, 0, gCardWidth, gCardHeight);
    card.SetRound(gCardCurve, gCardCurve);
    gCardMaskRgn.Set(&card);
}

void CardsOffView::DoDraw() {
    Reset();
    SetUpOffScreenRectArray();
    const short base = *gServices().PlayerAltCardFaces() == 1 ? 13100 : 13000;
    if (gCrazyWeaselEasterEggOn == 1) {
        WEXImage face;
        face.Load(8, 30000);
        // Without its picture the normal look stays as it was: black in a new view.
        if (!face.pixmap && fLastPicture == -1)
            PaintBlack(*this);
        fLastPicture = 30000;
        fLastCardWidth = gCardWidth;
        WEXRect whole = face.bounds;
        for (short suitRow = 0; suitRow < 4; suitRow++)
            for (short value = 1; value <= 13; value++)
                if (face.pixmap)
                    Draw(&face, 2, &whole, &gCardRects[suitRow * 13 + value]);
        face.DisposeBits();
        // The hilite looks go with the faces of the player's option.
        StartHiliteBands(base);
        return;
    }
    if (!SizeClassKnown())
        VDebugStr("Invalid window size");
    const short picture = FacesSheet(base);
    if (fLastPicture == picture && fLastCardWidth == gCardWidth)
        return;
    fLastPicture = picture;
    fLastCardWidth = gCardWidth;
    DrawBand(*this, picture);
    // The sheet of the other faces option was decoded ahead in case: dropped.
    DropPictureAhead(FacesSheet(base == 13000 ? 13100 : 13000));
    StartHiliteBands(base);
}

// The normal look is framed now; the two hilite looks are drawn and framed
// when a card first needs one (every time with the general picture code).
// Their busy-cursor steps are left out: 104 steps bring the cursor back to
// the frame it shows now.
void CardsOffView::StartHiliteBands(short base) {
    FrameBand(*this, true);
    fHiliteBase = base;
    fHiliteBandsMade = false;
    fLookDrawn[0] = fLookDrawn[1] = false;
    if (WEXGeneralPictureCode()) {
        MakeHiliteBands(true);
    } else if (gShowPlayableCards) {
        // The first idle tick shows them: decoded meanwhile.
        DecodePictureAhead(static_cast<short>(base + 5));
        DecodePictureAhead(static_cast<short>(base + 6));
    }
}

WEXOffView *CardsOffView::Look(short hiliteMode) {
    if (hiliteMode == 2)
        return this;
    return MakeLook(hiliteMode == 0 ? 0 : 1, false);
}

void CardsOffView::MakeHiliteBands(bool stepCursor) {
    if (fHiliteBandsMade)
        return;
    fHiliteBandsMade = true;
    MakeLook(0, stepCursor);
    MakeLook(1, stepCursor);
}

// The view of hilite style 0 or 1, asked of the server the first time and
// drawn from its sheet once after each DoDraw.
FacesLookView *CardsOffView::MakeLook(short style, bool stepCursor) {
    if (!fLooks[style] && CreateOffView(&fLooks[style], kWidth, kHeight, 8, kWidth, kHeight, false) != 0) {
        VDebugStr("Couldn't allocate the hilite look %d", style);
        ClearErrorCode();
        return nullptr;
    }
    if (!fLookDrawn[style]) {
        fLookDrawn[style] = true;
        DrawBand(*fLooks[style], static_cast<short>(fHiliteBase + 5 + style));
        FrameBand(*fLooks[style], stepCursor);
    }
    fHiliteBandsMade = fLookDrawn[0] && fLookDrawn[1];
    return fLooks[style];
}

// The sheet scaled into the look's cells; black when the sheet is missing.
void CardsOffView::DrawBand(WEXOffView &into, short id) {
    WEXRect r = BandRect();
    // A sheet of the look's own size goes straight in, without a pixmap of its own.
    char path[PATH_MAX];
    if (GetPicturePath(id, path, sizeof path) &&
        ReadXpmInto(into.drawable, into.gc, r.left, r.top, r.Width(), r.Height(), path))
        return;
    WEXPicture sheet;
    sheet.Load(id);
    if (sheet.pixmap) {
        into.Draw(&sheet, &r);
    } else {
        VDebugStr("Couldn't load card faces %d", id);
        PaintBlack(into);
    }
}

WEXRect CardsOffView::BandRect() {
    return WEXRect(0, 0, static_cast<short>(13 * gCardWidth), static_cast<short>(4 * gCardHeight));
}

void CardsOffView::PaintBlack(WEXOffView &into) {
    WEXRect r = BandRect();
    into.SetForeColor(&gMyBlackColor);
    into.Paint(&r);
}

void CardsOffView::FrameBand(WEXOffView &into, bool stepCursor) {
    WEXRound cell;
    cell.SetRound(gCardCurve, gCardCurve);
    cell.rect.Set(0, 0, gCardWidth, gCardHeight);
    for (short row = 0; row < 4; row++) {
        for (short column = 0; column < 13; column++) {
            into.Frame(&cell);
            if (stepCursor)
                NextCursor();
            cell.rect.Offset(gCardWidth, 0);
        }
        cell.rect.Offset(static_cast<short>(-13 * gCardWidth), gCardHeight);
    }
}

void CardsOffView::SetUpSuitLocations() {
    const short w = gCardWidth, h = static_cast<short>(gCardHeight - 12);
    const short cx = w / 2, q = w / 4, r = w - q, cy = h / 2, t = h / 5, b = h - t;
    const short m1 = (cy + t) / 2, m2 = (cy + b) / 2, u = t + (b - t) / 3, wv = b - (b - t) / 3;
    const short at[21][2] = {{cx, cy},
                             {cx, t},
                             {cx, b},
                             {q, t},
                             {r, t},
                             {q, b},
                             {r, b},
                             {q, cy},
                             {r, cy},
                             {cx, m1},
                             {cx, m2},
                             {q, short(t - 1)},
                             {q, u},
                             {q, wv},
                             {q, short(b + 1)},
                             {r, short(t - 1)},
                             {r, u},
                             {r, wv},
                             {r, short(b + 1)},
                             {cx, short(m1 - 3)},
                             {cx, short(m2 + 3)}};
    for (int i = 0; i < 21; i++)
        fPipPositions[i].Set(at[i][0], at[i][1]);
}

void CardsOffView::DrawSuit(short position, WEXImage *pip, WEXPoint *origin) {
    if (!pip || position < 0 || position > 20)
        return;
    const short w = pip->bounds.Width(), h = pip->bounds.Height();
    WEXRect dst(0, 0, w, h);
    dst.Offset(static_cast<short>(origin->h + fPipPositions[position].h - w / 2),
               static_cast<short>(origin->v + fPipPositions[position].v - h / 2));
    WEXRect whole = pip->bounds;
    Draw(pip, 3, &whole, &dst);
}

void CardsOffView::DrawSpots(WEXImage *pip, short n, WEXPoint *origin) {
    auto range = [&](short from, short to) {
        for (short p = from; p <= to; p++)
            DrawSuit(p, pip, origin);
    };
    switch (n) {
    case 1: range(1, 2); break;
    case 2: range(0, 2); break;
    case 3: range(3, 6); break;
    case 4:
        DrawSuit(0, pip, origin);
        range(3, 6);
        break;
    case 5: range(3, 8); break;
    case 6: range(3, 9); break;
    case 7: range(3, 10); break;
    case 8:
        DrawSuit(0, pip, origin);
        range(11, 18);
        break;
    case 9:
        range(19, 20);
        range(11, 18);
        break;
    default: break;
    }
}

void CardsOffView::DrawTheValueAndSuit(WEXImage *glyphs, WEXImage *suitImage, short glyphWidth, short index,
                                       WEXPoint *at, unsigned char red) {
    if (!glyphs || !suitImage)
        return;
    const short left = static_cast<short>(index * (glyphWidth + 1) + 1);
    const short height = static_cast<short>(glyphs->bounds.Height() - 2);
    WEXRect src(left, 1, static_cast<short>(left + glyphWidth), static_cast<short>(1 + height));
    WEXRect dst(at->h, at->v, static_cast<short>(at->h + glyphWidth), static_cast<short>(at->v + height));
    if (red) {
        SetForeColor(&gMyRedColor);
        SetBackColor(&gMyWhiteColor);
        Draw(glyphs, 0, &src, &dst);
        SetForeColor(&gMyBlackColor);
    } else {
        Draw(glyphs, 3, &src, &dst);
    }
    WEXRect suitSrc = suitImage->bounds;
    WEXRect suitDst = suitSrc;
    suitDst.Offset(static_cast<short>(at->h + glyphWidth + 4), at->v);
    Draw(suitImage, 3, &suitSrc, &suitDst);
}
