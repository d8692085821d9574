// Squared piles: every card on one spot, drawn with a visible thickness by
// the stack drawing command.
#pragma once

#include "engine/CPile.h"
#include "rendering/DrawingCommands.h"

class CStack : public CPile {
public:
    ~CStack() override;
    void IPile(WEXRect *first, short dh, short dv, short capacity) override;
    void SetPileRects(WEXRect *first, short dh, short dv, short n, unsigned char reinit) override;
    void SetPileBoundaries(short, short, short, short) override {}
    bool CheckForAdjustment() override { return false; }
    void AdjustPileRects() override {}
    void Draw() override;
    void GetPileRect(WEXRect *r) override;
    void CopyCardFromOffscreen1(short card) override;
    void CopyCardFromOffscreen2(short card) override;
    void HiliteCard(short card, short hintKind) override;
    void UnhiliteCard(short card) override;
    void GetCardHiliteRgn(short card, WEXRegion *region) override;
    void AddNewCard(short value, short suit, unsigned char faceUp, unsigned char draw) override;
    void RemoveTopCard(short *value, short *suit, unsigned char redrawTop, unsigned char drawEmptied) override;
    short PtInPile(WEXPoint pt) override;
    // What the stack commands draw, as of the last Draw.
    const StackPicture &Picture() const { return fPicture; }

protected:
    // Places 1..capacity at first, one pixel right and up before every fifth.
    bool PlaceStack(WEXRect *first);
    // Fills fPicture from the cards and points the stack commands at it.
    void Describe();

private:
    StackPicture fPicture;
};

// A stack whose empty spot takes no play: empty, it shows bare background.
class CNoEmptyPlayStack : public CStack {
public:
    void Draw() override;
};
