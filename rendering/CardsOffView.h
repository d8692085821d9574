// The card faces at the current card size, 4 rows (spades, clubs, diamonds,
// hearts) by 13 columns (ace to king): the view itself holds the normal look;
// the looks of hilite styles 0 and 1 are views of their own, made and drawn
// when a card first needs one, so that start-up asks the X server for a third
// of the memory.
#pragma once

#include "platform/View.h"
#include "platform/WEXImage.h"

// One look of the faces, in the cells of the normal look.
class FacesLookView : public WEXOffView {
public:
    WEXImage fImage;
};

class CardsOffView : public WEXOffView {
public:
    static const short kWidth = 1404;  // 13 of the largest card
    static const short kHeight = 600;  // 4 of the largest card

    ~CardsOffView() override;
    void DoDraw() override;
    // The view of the look of hilite mode 2 (normal: this view), 0 or 1, made
    // and drawn first when need be; null when the server has no room for it.
    WEXOffView *Look(short hiliteMode);
    // Draws both hilite looks unless they are drawn since the last DoDraw.
    void MakeHiliteBands(bool stepCursor = false);
    bool HasHiliteLook(short style) const { return fLookDrawn[style]; }

    // Pip drawing, kept for faces built from pips; nothing calls it.
    void SetUpSuitLocations();
    void DrawSuit(short position, WEXImage *pip, WEXPoint *origin);
    void DrawSpots(WEXImage *pip, short n, WEXPoint *origin);
    void DrawTheValueAndSuit(WEXImage *glyphs, WEXImage *suitImage, short glyphWidth, short index, WEXPoint *at,
                             unsigned char red);

    WEXImage fImage;
    WEXPoint fPipPositions[21] = {};
    short fLastPicture = -1;        // face picture last drawn; 30000 for the special faces
    short fLastCardWidth = 0;       // gCardWidth at that drawing
    bool fHiliteBandsMade = false;  // both hilite looks drawn since the last DoDraw
    short fHiliteBase = 13000;      // 13000 or 13100: the sheets of the hilite looks are this + 5 and + 6

private:
    void StartHiliteBands(short base);
    FacesLookView *MakeLook(short style, bool stepCursor);
    static void DrawBand(WEXOffView &into, short id);
    static WEXRect BandRect();
    static void PaintBlack(WEXOffView &into);
    static void FrameBand(WEXOffView &into, bool stepCursor);

    FacesLookView *fLooks[2] = {nullptr, nullptr};
    bool fLookDrawn[2] = {false, false};
};

extern CardsOffView *gCardsOffView;
extern WEXRect gCardRects[53];  // band-1 cell of (suit - 1) x 13 + value
extern WEXRegion gCardMaskRgn;  // rounded card outline at the origin

short CreateCardsOffView();
// Hands the faces sheets of the window size, of both faces options, to the
// decoding-ahead thread: the player's option is not known yet.
void DecodeFacesAhead();
void SetUpOffScreenRectArray();
void SetUpCardMask();
