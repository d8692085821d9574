/*
 * Draws the three stock kinds. A stock that holds cards draws as a CStack. An empty plain deck
 * erases its area. The two redeal kinds paint the redeal picture into their first card place:
 * pressed for Hilite, unpressed for Draw and Unhilite. The limited kind passes fRedealsLeft, while
 * the unlimited kind passes kUnlimitedRedeals, which shows no count mark.
 */
#include "engine/CDeck.h"

#include "engine/EngineDrawing.h"
#include "engine/EngineGlobals.h"
#include "rendering/CardDrawing.h"
#include "rendering/DrawingCommands.h"

// Redeal count that shows no count mark.
static const short kUnlimitedRedeals = 10;

// The redeal picture in the empty deck's card place.
static void DrawRedealPicture(CPile *deck, unsigned char pressed, short redealsLeft) {
    WEXRect r;
    deck->GetCardRect(1, &r);
    DrawRedealButton(&r, pressed, redealsLeft);
}

void CDeck::Draw() {
    if (fCount >= 1) {
        CStack::Draw();
        return;
    }
    // An empty stock shows bare background, a little beyond its area.
    WEXRect r;
    GetPileRect(&r);
    r.Inset(-2, -2);
    gSrcRect = r;
    gDestRect = r;
    IssueDrawing(gDrawView, kErase);
}

void CDeckWithRedeal::Draw() {
    CStack::Draw();
    // Before the game has started, an empty deck shows only what CStack draws, with no redeal
    // picture.
    if (fCount < 1 && gGameStarted)
        DrawRedealPicture(this, 0, kUnlimitedRedeals);
}

void CDeckWithRedeal::DrawTopCard() {
    if (fCount >= 1)
        CStack::DrawTopCard();
    else
        Draw();
}

void CDeckWithRedeal::Hilite() {
    if (fCount >= 1) {
        CPile::Hilite();
        return;
    }
    DrawRedealPicture(this, 1, kUnlimitedRedeals);
}

void CDeckWithRedeal::Unhilite() {
    if (fCount >= 1) {
        CPile::Unhilite();
        return;
    }
    DrawRedealPicture(this, 0, kUnlimitedRedeals);
}

void CDeckWithLimitedRedeal::Draw() {
    CStack::Draw();
    if (fCount < 1 && gGameStarted)
        DrawRedealPicture(this, 0, fRedealsLeft);
}

void CDeckWithLimitedRedeal::DrawTopCard() {
    if (fCount >= 1)
        CStack::DrawTopCard();
    else
        Draw();
}

void CDeckWithLimitedRedeal::Hilite() {
    // An empty deck with no redeals left highlights like any other pile rather than as a pressed
    // redeal button.
    if (fCount >= 1 || fRedealsLeft < 1) {
        CPile::Hilite();
        return;
    }
    DrawRedealPicture(this, 1, fRedealsLeft);
}

void CDeckWithLimitedRedeal::Unhilite() {
    if (fCount >= 1 || fRedealsLeft < 1) {
        CPile::Unhilite();
        return;
    }
    DrawRedealPicture(this, 0, fRedealsLeft);
}
