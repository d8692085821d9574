/*
 * Keeps every card of a pile on one spot and draws the pile whole: Describe copies counts, rects
 * and the top card into fPicture and points gTheStack at it for a stack drawing command. Adding
 * and removing cards skip CPile's own drawing and redraw the stack instead; hilites and hit tests
 * answer for the top card only.
 */
#include "engine/CStack.h"

#include <algorithm>
#include <new>

#include "engine/EngineDrawing.h"
#include "platform/WEXDebug.h"
#include "rendering/DrawingCommands.h"

// The stack command's pointer must not outlive the stack.
CStack::~CStack() {
    if (gTheStack == &fPicture)
        gTheStack = nullptr;
}

void CStack::IPile(WEXRect *first, short dh, short dv, short capacity) {
    DeleteCards();
    // Clamped to 0..kMaxCards, so a negative request gives a stack with no places.
    capacity = std::max<short>(0, std::min<short>(capacity, kMaxCards));
    fCapacity = capacity;
    fReqDH = dh;
    fReqDV = dv;
    if (!NewCards(capacity)) {
        VDebugStr("Couldn't allocate CCard!");
        return;  // capacity stays as asked; the stack is not drawn
    }
    PlaceStack(first);
    Draw();
}

bool CStack::PlaceStack(WEXRect *first) {
    WEXRect r = *first;
    for (short i = 1; i <= fCapacity; i++) {
        if (!fCards[i]) {
            VDebugStr("Couldn't create cards!");
            return false;
        }
        // The offset comes before card i is placed: cards 1-4 sit at first, 5-9 one pixel over,
        // and card 12 two pixels right and two up.
        if (i % 5 == 0)
            r.Offset(1, -1);
        fCards[i]->SetRect(&r);
    }
    return true;
}

// Without reinit only dh and dv are stored, and PlaceStack does not use them; the cards are
// re-placed at first and n is ignored.
void CStack::SetPileRects(WEXRect *first, short dh, short dv, short n, unsigned char reinit) {
    if (reinit) {
        IPile(first, dh, dv, n);
        return;
    }
    fReqDH = dh;
    fReqDV = dv;
    PlaceStack(first);
}

void CStack::Describe() {
    fPicture = StackPicture{};
    const short n = GetNumberOfCards();
    fPicture.count = n;
    fPicture.capacity = fCapacity;
    GetCardRect(n, &fPicture.top);
    GetCardRect(1, &fPicture.first);
    GetCardRect(fCapacity, &fPicture.last);
    GetCardRect(0, &fPicture.emptySpot);
    CCard *card = Place(n);
    fPicture.topFaceUp = card && card->fFaceUp;
    GetCardInfo(n, &fPicture.topValue, &fPicture.topSuit);
    gTheStack = &fPicture;
}

void CStack::Draw() {
    Describe();
    IssueDrawing(gDrawView, kDrawStackHilited);
}

// Spans card 1 to the last place the capacity allows, so the rect covers the full thickness
// however many cards the stack holds.
void CStack::GetPileRect(WEXRect *r) {
    GetCardRect(1, r);
    WEXRect last;
    GetCardRect(fCapacity, &last);
    r->Union(&last);
}

void CStack::CopyCardFromOffscreen1(short) { CopyFromOffscreen1(); }

void CStack::CopyCardFromOffscreen2(short) { CopyFromOffscreen2(); }

void CStack::HiliteCard(short card, short hintKind) {
    if (card == fCount)
        CPile::HiliteCard(card, hintKind);
}

void CStack::UnhiliteCard(short card) {
    if (card == fCount)
        CPile::UnhiliteCard(card);
}

void CStack::GetCardHiliteRgn(short card, WEXRegion *region) {
    if (card != fCount) {
        region->Reset();
        return;
    }
    WEXRound round = RoundPlace(card);
    region->Set(&round);
}

void CStack::AddNewCard(short value, short suit, unsigned char faceUp, unsigned char draw) {
    CPile::AddNewCard(value, suit, faceUp, 0);
    if (draw)
        Draw();
}

void CStack::RemoveTopCard(short *value, short *suit, unsigned char redrawTop, unsigned char) {
    CPile::RemoveTopCard(value, suit, 0, 0);
    if (redrawTop)
        Draw();
}

short CStack::PtInPile(WEXPoint pt) {
    // Empty, CPile answers for the empty spot; otherwise only a hit on the top card counts.
    if (fCount < 1)
        return CPile::PtInPile(pt);
    return fCards[fCount]->PtInMe(pt) ? fCount : -1;
}

void CNoEmptyPlayStack::Draw() {
    Describe();
    IssueDrawing(gDrawView, kDrawStack);
}
