/*
 * Plays Pyramid: 28 one-card places in seven rows, plus pile 1 as a deck that starts with two
 * redeals, a turned pile, a waste and a discard pile. Pyramid positions 0 to 27 run row by row
 * onto piles from 3 on. At set-up each place learns which places it lies on and which lie on it,
 * and IsPileOpen uses the same arithmetic so that only uncovered cards play. ValidMove allows two
 * open top cards adding to 13, or a king alone to the discard. MoveCard sends both cards of a pair
 * with two undo entries, and FlipPile keeps the redeal count in step with undo.
 */
#include "games/CPyramid.h"

#include <algorithm>
#include <initializer_list>

#include "engine/CNoEmptyPlayPile.h"
#include "engine/CPile.h"
#include "engine/CSavedGame.h"
#include "engine/CStack.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "games/LimitedStock.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVServices.h"

namespace {

constexpr short kRows = 7;
constexpr short kFirstPyramidPile = 3;
constexpr short kFirstBottomRowPile = 24;
constexpr short kLastPyramidPile = 30;

// Row (1..7) and column (1..row) of pyramid position q.
void RowAndColumn(short q, short *row, short *column) {
    // Row r holds positions (r-1)r/2 to r(r+1)/2 - 1. For q 4: 4 >= 1 and 4 >= 3 but 4 < 6, so row
    // 3, column 4 - 3 + 1 = 2.
    short r = 1;
    while (q >= r * (r + 1) / 2)
        r++;
    *row = r;
    *column = static_cast<short>(q - (r - 1) * r / 2 + 1);
}

short PositionAt(short row, short column) {
    // -1 marks a place off the triangle, which PileOf turns into pile 0.
    if (row < 1 || row > kRows || column < 1 || column > row)
        return -1;
    return static_cast<short>((row - 1) * row / 2 + column - 1);
}

// Position 0 is pile 3 and position 27 is pile 30; -1 gives 0, meaning no pile.
short PileOf(short position) { return position < 0 ? 0 : static_cast<short>(position + kFirstPyramidPile); }

short ValueOfTop(CPile *pile) {
    short value, suit;
    pile->GetCardInfo(pile->GetNumberOfCards(), &value, &suit);
    return value;
}

}  // namespace

void CPyramid::CalculateCoveredPiles(short q, short *first, short *second) {
    *first = *second = -1;
    if (q < 0 || q > 27)
        return;
    short row, column;
    RowAndColumn(q, &row, &column);
    // It lies on the cards of the row above in its own column and the one to the left.
    const short left = PositionAt(static_cast<short>(row - 1), static_cast<short>(column - 1));
    // Example: position 4, row 3 column 2, lies on positions 1 and 2. In the first column the left
    // place is off the triangle, so first gets the right and second gets -1; the top card lies on
    // nothing.
    const short right = PositionAt(static_cast<short>(row - 1), column);
    *first = left >= 0 ? left : right;
    *second = left >= 0 ? right : -1;
}

void CPyramid::CalculatePilesCoveredBy(short q, short *first, short *second) {
    *first = *second = -1;
    if (q < 0 || q > 27)
        return;
    short row, column;
    // Covered by the next row's cards in this column and the one to its right; on the bottom row
    // both are -1.
    RowAndColumn(q, &row, &column);
    *first = PositionAt(static_cast<short>(row + 1), column);
    *second = PositionAt(static_cast<short>(row + 1), static_cast<short>(column + 1));
}

bool CPyramid::IsPileOpen(short pile) {
    if (pile == kTurned || pile == kWaste || (pile >= kFirstBottomRowPile && pile <= kLastPyramidPile))
        return true;
    if (pile < kFirstPyramidPile || pile > kLastPyramidPile)
        return false;
    short left, right;
    // Rows 1 to 6 always have both covering places, so pile 0 is never looked up here.
    CalculatePilesCoveredBy(static_cast<short>(pile - kFirstPyramidPile), &left, &right);
    return Pile(PileOf(left))->GetNumberOfCards() == 0 && Pile(PileOf(right))->GetNumberOfCards() == 0;
}

short CPyramid::RedealsLeft() const { return LimitedDeck(this)->fRedealsLeft; }

void CPyramid::SetRedealsLeft(short n) { LimitedDeck(this)->fRedealsLeft = n; }

// Cards remain to turn back onto the deck only while the turned pile or the waste holds some.
bool CPyramid::StockHasCards() const {
    return Pile(kTurned)->GetNumberOfCards() > 0 || Pile(kWaste)->GetNumberOfCards() > 0;
}

void CPyramid::ITheGame(unsigned char restoring) {
    SetHeader(this, kHeader);
    auto *deck = new CDeckWithLimitedRedeal;
    deck->fRedealsLeft = 2;
    fPiles[1] = deck;
    fPiles[kTurned] = new CStack;
    // Each place records the piles it lies on and those lying on it, with 0 where there is none.
    for (short p = kFirstPyramidPile; p <= kLastPyramidPile; p++) {
        auto *place = new CPyramidPile;
        short a, b;
        CalculateCoveredPiles(static_cast<short>(p - kFirstPyramidPile), &a, &b);
        place->fLiesOnLeft = PileOf(a);
        place->fLiesOnRight = PileOf(b);
        CalculatePilesCoveredBy(static_cast<short>(p - kFirstPyramidPile), &a, &b);
        place->fLainOnLeft = PileOf(a);
        place->fLainOnRight = PileOf(b);
        fPiles[p] = place;
    }
    fPiles[kWaste] = new CStack;
    fPiles[kDiscard] = new CStack;
    FinishSetUp(this, kHeader, restoring);
}

void CPyramid::Deal() {
    gDrawView = gOffscreen1;
    FillDeck();
    Pile(1)->Shuffle();
    DrawAllPiles();
    // One card to each of the 28 places; the other 24 stay in the deck.
    for (short p = kFirstPyramidPile; p <= kLastPyramidPile; p++)
        DealCardTo(p, 1);
    CGame::Deal();
}

void CPyramid::AdjustLayout(unsigned char first) {
    const short W = gWindowWidth, H = gWindowHeight;
    const short cw = gCardWidth, ch = gCardHeight;
    const short B = static_cast<short>(H - ch - 10);  // top of the bottom line of piles
    const short M = static_cast<short>((W - cw) / 2);
    // Example: ch 100 gives S 110 and a step of 55, unless (B - 10 - ch) / 6 is smaller; that
    // bound keeps the seventh row's bottom, at 10 + 6 steps + ch, no lower than B.
    const short S = static_cast<short>(ch * 1.1);
    // Rows lie about 0.55 card heights apart, closer where the seventh
    // would otherwise reach into the bottom line (the 640 x 400 table).
    const short rowStep = static_cast<short>(std::min(S / 2, (B - 10 - ch) / 6));

    auto place = [&](short pile, short left, short top, short dh, short capacity) {
        WEXRect r(left, top, static_cast<short>(left + cw), static_cast<short>(top + ch));
        Pile(pile)->SetPileRects(&r, dh, 0, capacity, first);
        Pile(pile)->SetPileBoundaries(dh, 0, dh ? 23 : 0, 0);
    };
    place(1, 10, B, 0, 52);
    place(kTurned, static_cast<short>(24 + cw), B, 0, 35);
    place(kWaste, static_cast<short>(44 + 2 * cw), B, 21, 24);
    place(kDiscard, static_cast<short>(10 + 10 * cw), 20, 0, 52);
    // Each row starts half a step further left and spaces its cards cw + 10 apart, so every card
    // sits under the gap between the two above it.
    for (short j = 1; j <= kRows; j++)
        for (short k = 1; k <= j; k++)
            place(PileOf(PositionAt(j, k)),
                  static_cast<short>(M - cw / 2 - ((j - 1) * (cw + 10)) / 2 + (k - 1) * (cw + 10)),
                  static_cast<short>(10 + (j - 1) * rowStep), 0, 1);
}

bool CPyramid::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    CPile *from = Pile(fromPile);
    CPile *to = Pile(toPile);
    // Only the top card of an open pile can move.
    if (!from || !to || !IsPileOpen(fromPile) || fromCard < 1 || fromCard != from->GetNumberOfCards())
        return false;
    short fv, fs, tv, ts;
    from->GetCardInfo(fromCard, &fv, &fs);
    // 13 is odd, so a card can never pair with itself, and dropping it back on its own pile fails.
    to->GetCardInfo(toCard, &tv, &ts);
    // A pair adding up to 13, both uncovered top cards.
    if (IsPileOpen(toPile) && to->GetNumberOfCards() > 0 && toCard == to->GetNumberOfCards() && fv + tv == 13)
        return true;
    // A king goes alone.
    return toPile == kDiscard && fv == 13;
}

bool CPyramid::IsMoveSafe(short pile, short card) {
    short value, suit;
    Pile(pile)->GetCardInfo(card, &value, &suit);
    // Only kings count as safe, since they need no partner.
    return value == 13;
}

void CPyramid::MoveCard(WEXPoint velocity, WEXRect *rect, short from, short card, short to, unsigned char flip,
                        short kind) {
    CPile *src = Pile(from);
    CPile *dst = Pile(to);
    // Plain moves, undo replays and empty sources go through the base move.
    if (kind == 0 || gDoingUndo || !src || !dst || src->GetNumberOfCards() < 1) {
        CGame::MoveCard(velocity, rect, from, card, to, flip, kind);
        return;
    }
    gMovedACard = 1;
    if (from == 1) {
        // A turn: the card still on pile 2 goes to the waste first.
        CPile *turned = Pile(kTurned);
        if (turned->GetNumberOfCards() == 0) {
            CGame::MoveCard(velocity, rect, from, card, to, flip, kind);
            return;
        }
        WEXRect r;
        turned->GetCardRect(turned->GetNumberOfCards(), &r);
        CGame::MoveCard(gVelocity, &r, kTurned, turned->GetNumberOfCards(), kWaste, 0, kind);
        // The deck's top card then comes onto the now empty turned pile.
        DoForceMove(1, src->GetNumberOfCards(), kTurned, 1, flip, 1, 4);
        if (gAutoPlayUpOn == 1)
            SmartAutoPlay();
        return;
    }
    // A king goes to the discard as a single move.
    if (ValueOfTop(src) == 13) {
        CGame::MoveCard(velocity, rect, from, card, to, flip, kind);
        return;
    }
    // A pair: both cards go to the discard pile, one undo takes both back.
    CPile *discard = Pile(kDiscard);
    // Undo positions are taken before anything moves: the dragged card at onDiscard + 1, its
    // partner at onDiscard + 2.
    const short onDiscard = discard->GetNumberOfCards();
    gUndoManager.AddMove(from, src->GetNumberOfCards(), kDiscard, static_cast<short>(onDiscard + 1), flip);
    gUndoManager.AddForceMove(to, dst->GetNumberOfCards(), kDiscard, static_cast<short>(onDiscard + 2), flip);
    for (short pile : {from, to}) {
        CPile *p = Pile(pile);
        WEXRect r;
        p->GetCardRect(p->GetNumberOfCards(), &r);
        gDrawView = gOffscreen1;
        // The dragged card animates from the drag rectangle and its partner from its own place;
        // the discard count is read again, so the partner lands on top.
        DoAnimation(kind, velocity, pile == from ? rect : &r, pile, p->GetNumberOfCards(), kDiscard,
                    static_cast<short>(discard->GetNumberOfCards() + 1), 0);
        short value, suit;
        p->RemoveTopCard(&value, &suit, 0, 0);
        discard->AddNewCard(value, suit, 1, 1);
        discard->CopyFromOffscreen1();
    }
    if (gAutoPlayUpOn == 1 && (kind == 1 || kind == 2 || kind == 4 || kind == 9 || kind == 11))
        SmartAutoPlay();
}

void CPyramid::FlipPile(short from, short to) {
    if (!gDoingUndo)
        gUndoManager.AddForceMove(static_cast<short>(-from), 0, to, 0, false);
    // Back to the deck is a redeal; its undo gives the redeal back.
    SetRedealsLeft(static_cast<short>(RedealsLeft() + (to == 1 ? -1 : 1)));
    // Example: turning the waste back with 2 redeals left leaves 1, and undoing that turn raises
    // it to 2 again.
    TurnPileOver(from, to);
}

void CPyramid::FlipDeck(unsigned char animate) {
    // While the deck holds cards this is an ordinary turn; only an empty deck redeals.
    if (Pile(1)->GetNumberOfCards() > 0) {
        CGame::FlipDeck(animate);
        return;
    }
    if (!StockHasCards() || RedealsLeft() <= 0)
        return;
    if (animate == 1)
        FlashDeck();
    CPile *turned = Pile(kTurned);
    // A card still on the turned pile goes to the waste first, so the whole stock turns back
    // together.
    if (turned->GetNumberOfCards() > 0) {
        WEXRect r;
        turned->GetCardRect(turned->GetNumberOfCards(), &r);
        CGame::MoveCard(gVelocity, &r, kTurned, turned->GetNumberOfCards(), kWaste, 0, 4);
        FlipPile(kWaste, 1);  // a forced move joined to that card's move
    } else {
        // This path skips the override above, so the count is lowered here.
        CGame::FlipPile(kWaste, 1);
        SetRedealsLeft(static_cast<short>(RedealsLeft() - 1));
    }
}

void CPyramid::Click(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    // Only the top card answers, and piles past kWaste take no click; an empty deck reports card
    // 0, which matches its count.
    if (pile < 1 || pile > kWaste || card != Pile(pile)->GetNumberOfCards())
        return;
    if (pile == 1) {
        if (card > 0) {
            if (Pile(1)->TrackMouse(card))
                FlipDeck(0);
        } else if (StockHasCards() && RedealsLeft() > 0) {
            FlipDeck(0);
        }
        return;
    }
    if (card > 0 && IsPileOpen(pile))
        TrackCardDrag(pile, card);
}

void CPyramid::CheatClick(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    if (pile == 1 && Pile(1)->GetNumberOfCards() == 0 && RedealsLeft() == 0) {
        // One more redeal, which needs something to turn back.
        if (!StockHasCards())
            gServices().PlaySound(7001);
        else
            CheatOnTheDeck(this, 0, true, [this] {
                // Lends one redeal for FlipDeck to spend, then sets the count to 0 again whichever
                // path FlipDeck took.
                SetRedealsLeft(1);
                FlipDeck(0);
                SetRedealsLeft(0);
            });
    } else {
        CGame::CheatClick(pt);
    }
    gCheatMode = 0;
}

void CPyramid::WhereIsPoint(WEXPoint pt, short *pile, short *card) {
    *pile = 0;
    *card = -1;
    // Later piles lie on top; empty pyramid places and piles take no point.
    for (short p = 1; p <= fNumPiles; p++) {
        if (p >= kFirstPyramidPile && Pile(p)->GetNumberOfCards() == 0)
            continue;
        const short at = Pile(p)->PtInPile(pt);
        if (at >= 0) {
            *pile = p;
            *card = at;
        }
    }
}

// Every removed card lies on the discard pile, so the score runs from 0 to 52.
short CPyramid::Score() { return Pile(kDiscard)->GetNumberOfCards(); }

void CPyramid::SaveGame() {
    gSavedGame.fGameShort56 = RedealsLeft();
    CGame::SaveGame();
}

void CPyramid::ReadGame() {
    // Clamped to the two redeals a game starts with.
    SetRedealsLeft(ClampStored(gSavedGame.fGameShort56, 0, 2));
    CGame::ReadGame();
}
