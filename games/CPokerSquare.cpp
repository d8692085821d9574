#include "games/CPokerSquare.h"

#include <initializer_list>

#include "engine/CDeck.h"
#include "engine/CPile.h"
#include "engine/CStack.h"
#include "engine/CUndo.h"
#include "engine/EngineDrawing.h"
#include "engine/EngineGlobals.h"
#include "games/CPokerHand.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/WindowSizes.h"

void CPokerSquare::ITheGame(unsigned char restoring) {
    SetHeader(this, kHeader);
    fPiles[1] = new CDeck;
    fPiles[kStock] = new CNoEmptyPlayStack;
    for (short p = 2; p <= 26; p++)
        fPiles[p] = new CPile;
    FinishSetUp(this, kHeader, restoring);
    gQuickHelpHackOn = 1;
    DrawSpecialHintPICT(0);
}

void CPokerSquare::Deal() {
    gDrawView = gOffscreen1;
    CPile *stock = Pile(kStock);
    for (short suit = 1; suit <= 4; suit++)
        for (short value = 1; value <= 13; value++)
            stock->AddNewCard(value, suit, 0, 0);
    stock->Shuffle();
    // Only the 25 bottom cards are played; the others leave the game, while
    // the stock keeps all its places for every later layout.
    stock->fCount = 25;
    for (short i = 26; i <= stock->fCapacity; i++)
        stock->Place(i)->SetCard(0, 0, 0, 0);
    DrawAllPiles();
    for (short p = 2; p <= 26; p++)
        DealCardTo(p, 1, kStock);
}

void CPokerSquare::GetHintRect(WEXRect *r) {
    r->Set(static_cast<short>(gWindowWidth - 150), static_cast<short>(gWindowHeight / 2),
           static_cast<short>(gWindowWidth - 20), gWindowHeight);
}

void CPokerSquare::AdjustLayout(unsigned char first) {
    const short cw = gCardWidth, ch = gCardHeight;
    WEXRect offTable(-10, -10, -9, -9);  // the unused deck
    Pile(1)->SetPileRects(&offTable, 0, 0, 1, first);
    Pile(1)->SetPileBoundaries(0, 0, 0, 0);
    WEXRect stock(10, 60, static_cast<short>(10 + cw), static_cast<short>(60 + ch));
    Pile(kStock)->SetPileRects(&stock, 0, 0, 52, first);
    Pile(kStock)->SetPileBoundaries(0, 0, 0, 0);

    // The grid; on the 640 x 400 table without gaps, so that five rows fit.
    short left = 190, top = 20, gap = 10;
    if (gWindowSize == 1) {
        left = 120;
        top = 12;
        gap = 3;
    } else if (gWindowSize == 2) {
        top = 0;
        gap = 0;
    }
    for (short row = 1; row <= 5; row++)
        for (short column = 1; column <= 5; column++) {
            const short l = static_cast<short>(left + (column - 1) * (cw + gap));
            const short t = static_cast<short>(top + (row - 1) * (ch + gap));
            WEXRect r(l, t, static_cast<short>(l + cw), static_cast<short>(t + ch));
            // One card lies here; the second place lets the undo of a swap
            // pass the history's room check for the card coming back.
            Pile(GridPile(row, column))->SetPileRects(&r, 0, 0, 2, first);
        }
}

bool CPokerSquare::ValidMove(short fromPile, short, short toPile, short) {
    return IsGridPile(fromPile) && IsGridPile(toPile) && toPile != fromPile && Pile(fromPile)->GetNumberOfCards() > 0 &&
           Pile(toPile)->GetNumberOfCards() > 0;
}

void CPokerSquare::MoveCard(WEXPoint velocity, WEXRect *rect, short from, short card, short to, unsigned char flip,
                            short kind) {
    CPile *src = Pile(from);
    CPile *dst = Pile(to);
    if (kind == 0 || !src || !dst || src->GetNumberOfCards() < 1 || dst->GetNumberOfCards() < 1 || from == to) {
        CGame::MoveCard(velocity, rect, from, card, from, flip, 0);
        return;
    }
    // The swap: the moved card lands on the target, the card there flies
    // back to where the moved one was. Undo replays it the other way.
    gMovedACard = 1;
    if (!gDoingUndo)
        gUndoManager.AddMove(from, card, to, dst->GetNumberOfCards(), flip);
    gDrawView = gOffscreen1;
    DoAnimation(kind, velocity, rect, from, card, to, 1, 0);
    short movedValue, movedSuit, shownValue, shownSuit;
    dst->RemoveTopCard(&shownValue, &shownSuit, 0, 0);
    src->RemoveTopCard(&movedValue, &movedSuit, 0, 0);
    dst->AddNewCard(movedValue, movedSuit, 1, 1);

    // The displaced card flies on the window everywhere but over the one
    // that just landed.
    WEXRect landed;
    dst->GetCardRect(1, &landed);
    MaskWindowExcept(landed);
    src->AddNewCard(shownValue, shownSuit, 1, 0);
    DoAnimation(kind == 1 ? 4 : kind, gVelocity, &landed, from, card, from, card, 0);
    RestoreWindowMask();

    gDrawView = gOffscreen1;
    for (CPile *p : {dst, src}) {
        p->Draw();
        p->CopyFromOffscreen1();
    }
}

void CPokerSquare::Click(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    if (pile > 0 && card > 0 && card == Pile(pile)->GetNumberOfCards())
        TrackCardDrag(pile, card);
}

short CPokerSquare::Score() {
    // The five rows and the five columns, each a hand.
    short total = 0;
    for (short line = 1; line <= 5; line++)
        for (bool isRow : {true, false}) {
            CPokerHand hand;
            hand.ITheHand();
            for (short i = 1; i <= 5; i++) {
                CPile *p = Pile(isRow ? GridPile(line, i) : GridPile(i, line));
                short value, suit;
                p->GetCardInfo(p->GetNumberOfCards(), &value, &suit);
                hand.SetCard(static_cast<short>(i - 1), value, suit);
            }
            total = static_cast<short>(total + hand.ScoreHand());
        }
    gWonPokerSquare = total >= fWinningScore;
    return total;
}
