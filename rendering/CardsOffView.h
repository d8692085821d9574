// The card faces at the current card size: three bands of 4 rows (spades,
// clubs, diamonds, hearts) by 13 columns (ace to king), band 1 the normal
// look, bands 2 and 3 the looks of hilite styles 0 and 1, made when a card
// first needs them.
#pragma once

#include "platform/View.h"
#include "platform/WEXImage.h"

class CardsOffView : public WEXOffView {
public:
    static const short kWidth = 1404;   // 13 of the largest card
    static const short kHeight = 1800;  // 12 of the largest card

    ~CardsOffView() override;
    void DoDraw() override;
    // Draws bands 2 and 3 unless they are drawn since the last DoDraw.
    void MakeHiliteBands(bool stepCursor = false);

    // Pip drawing, kept for faces built from pips; nothing calls it.
    void SetUpSuitLocations();
    void DrawSuit(short position, WEXImage *pip, WEXPoint *origin);
    void DrawSpots(WEXImage *pip, short n, WEXPoint *origin);
    void DrawTheValueAndSuit(WEXImage *glyphs, WEXImage *suitImage, short glyphWidth, short index, WEXPoint *at,
                             unsigned char red);

    WEXImage fImage;
    WEXPoint fPipPositions[21] = {};
    short fLastPicture = -1;   // face picture last drawn; 30000 for the special faces
    short fLastCardWidth = 0;  // gCardWidth at that drawing
    bool fHiliteBandsMade = false;
    short fHiliteBase = 13000;  // 13000 or 13100: the sheets of bands 2 and 3 are this + 5 and + 6

private:
    void StartHiliteBands(short base);
    void DrawBand(short band, short id);
    WEXRect BandRect(short band);
    void PaintBlack(short band);
    void FrameBand(short band, bool stepCursor);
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
