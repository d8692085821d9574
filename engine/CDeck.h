// The stock in its three kinds: without redeal, with unlimited redeals and
// with a count of redeals left, the last two showing the redeal picture
// while empty.
#pragma once

#include "engine/CStack.h"

class CDeck : public CStack {
public:
    void Draw() override;
};

class CDeckWithRedeal : public CStack {
public:
    void Draw() override;
    void DrawTopCard() override;
    void Hilite() override;
    // Not called by the engine, which restores a flashed deck with CPile::Unhilite.
    virtual void Unhilite();
};

class CDeckWithLimitedRedeal : public CStack {
public:
    void Draw() override;
    void DrawTopCard() override;
    void Hilite() override;
    virtual void Unhilite();

    short fRedealsLeft = 0;  // set and lowered by the game that owns the deck
};
