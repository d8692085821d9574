// The two full-table offscreens and their executor of drawing commands:
// Offscreen 1 holds the composed table that the window repaints from,
// Offscreen 2 is scratch while cards move.
#pragma once

#include "platform/View.h"
#include "platform/WEXImage.h"
#include "platform/WEXRegion.h"

class ZAVOffscreen : public WEXOffView {
public:
    ZAVOffscreen();
    ~ZAVOffscreen() override;

    void DoDraw() override;
    // Draws gTheStack into this view; drawEmptySpot shows an empty stack's
    // empty-pile picture.
    void DrawStack(unsigned char drawEmptySpot);

    WEXImage fImage;
    short which = 0;       // 0 for Offscreen 1, 1 for Offscreen 2; nothing reads it
    WEXRegion fSavedMask;  // kept by kSetNewMask for kRestoreMask
    WEXRegion fScratch;    // clip of the card-shaped copies

protected:
    // Copies source's image when the view exists; a missing view draws nothing.
    void CopyFrom(WEXOffView *source, short mode, WEXRect *src, WEXRect *dst);
    // The rounded card outline at gDestRect, cut by the current mask, into
    // fScratch and pushed as the clip. False (nothing pushed) when it is empty.
    bool PushCardMask();
    // The current clip as a region (the whole view while none is set).
    void CopyCurrentMask(WEXRegion *into);
    // Only the part within r: the server makes a clip of a small bitmap far
    // sooner than one of the whole table.
    void CopyCurrentMaskWithin(WEXRect *r, WEXRegion *into);

private:
    void DrawIndentation(WEXOffView *source);
    void DrawCentredImage(short depth, short mode);
};

// 0, or -108 when out of memory or an error was already pending, or the
// error code of the failing step; *out is written only on success.
short CreateOffscreen(ZAVOffscreen **out);
short CreateOffscreen1();
short CreateOffscreen2();
