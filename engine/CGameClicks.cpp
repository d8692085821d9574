// Clicks on the table: the base click, the cheat click and the cursor shape.
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXDebug.h"
#include "rendering/CardDrawing.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/ZAVServices.h"

void CGame::Click(WEXPoint) { VDebugStr("This should never be called. It must be overridden."); }

bool CGame::CheatPullUp(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    CPile *p = Pile(pile);
    // Refused when the point hits no card, when TrackMouse turns the press down, when the pile has
    // fewer than two cards, or when the card is already on top.
    if (!p || card < 1 || !p->TrackMouse(card) || p->GetNumberOfCards() < 2 || card >= p->GetNumberOfCards())
        return false;
    gServices().PlaySound(7000);
    // While gCountCheat is not 1, a cheat only sets it; each later cheat marks the game cheated
    // and counts it.
    if (gCountCheat == 1) {
        fCheated = 1;
        fCheatCount++;
    } else {
        gCountCheat = 1;
    }
    // The chosen card goes to the top; the cards above it move down one place.
    short value, suit;
    p->GetCardInfo(card, &value, &suit);
    const short top = p->GetNumberOfCards();
    // For a pile of 5 and card 2, cards 3 to 5 move to places 2 to 4, and the chosen card goes
    // face up into place 5.
    for (short i = static_cast<short>(card + 1); i <= top; i++) {
        CCard *above = p->Place(i);
        p->Place(static_cast<short>(i - 1))->SetCard(above->fValue, above->fSuit, above->fFaceUp, 0);
    }
    p->Place(top)->SetCard(value, suit, 1, 0);
    gDrawView = gOffscreen1;
    p->Draw();
    p->CopyFromOffscreen1();
    if (gAutoPlayUpOn)
        SmartAutoPlay();
    // Re-initialising the undo manager drops the history recorded before the pull-up.
    gUndoManager.IUndoManager();
    gMovedACard = 1;
    return true;
}

void CGame::CheatClick(WEXPoint pt) {
    if (!CheatPullUp(pt))
        gServices().PlaySound(7001);
    // Cheat mode ends after one click, whether the pull-up worked or not.
    gCheatMode = 0;
}

void CGame::FixCursor(WEXPoint pt) {
    if ((gShowScore && pt.InRect(&gScoreRect)) || gServices().PtInAnyTableButton(pt) ||
        (!gCheatMode && PtInGameButton(pt)))
        MyShowArrowCursor();
    else
        SetOpenHandCursor();
}
