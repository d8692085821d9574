/*
 * Shared rules for the cell games, each of which passes a CellGameRules saying where its tableau
 * and cells end and how it builds. Piles are numbered 1 for the deck, then from 2 up through the
 * tableau, then the cells, then the foundations. CellGameValidMove sends each move to the cell,
 * foundation or tableau test by its target. The other functions serve drags, hints and layout over
 * the same numbering.
 */
#include "games/CellGameRules.h"

#include <algorithm>

#include "engine/CCardList.h"
#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "games/DragStart.h"
#include "games/FanRows.h"
#include "games/GameRules.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/WindowSizes.h"

namespace {

short CountOf(const CGame *game, short pile) {
    CPile *p = game->Pile(pile);
    return p ? p->GetNumberOfCards() : 0;
}

}  // namespace

// The empty piles among first..last; `except` is not counted.
static short EmptyPiles(const CGame *game, short first, short last, short except = 0) {
    // Missing piles are not counted. `except` keeps the move's target out, because a run cannot
    // use the pile it lands on.
    short empty = 0;
    for (short p = first; p <= last; p++)
        if (p != except && game->Pile(p) && CountOf(game, p) == 0)
            empty++;
    return empty;
}

static bool RunFits(short cards, short limit) {
    // A run over the limit is refused and raises gNotEnoughEmptySpacesFlag; a run within the limit
    // leaves the flag as it was.
    if (cards <= limit)
        return true;
    gNotEnoughEmptySpacesFlag = 1;
    return false;
}

static bool IsMoveShape(const CGame *game, short fromPile, short fromCard, short toPile, short toCard,
                        short lastSource) {
    CPile *from = game->Pile(fromPile);
    CPile *to = game->Pile(toPile);
    // This checks the shape of the move before any card rule: both piles exist, the source is in
    // 2..lastSource, the target is another pile from 2 up, fromCard lies in the source, and toCard
    // is the target's count.
    return from && to && fromPile >= 2 && fromPile <= lastSource && toPile >= 2 && toPile != fromPile &&
           fromCard >= 1 && fromCard <= from->GetNumberOfCards() && toCard == to->GetNumberOfCards();
}

static bool CellTakes(const CGame *game, short fromPile, short fromCard, short toPile) {
    return CountOf(game, toPile) == 0 && fromCard == CountOf(game, fromPile);
}

// The run limit is counted only for a run that could move but for it: most
// moves asked about are single cards or fail on their first card.
template <class RunLimit>
static bool TableauTakes(CGame *game, short fromPile, short fromCard, short toPile, bool sameSuit, bool kingsOnly,
                         RunLimit runLimit) {
    CPile *from = game->Pile(fromPile);
    CPile *to = game->Pile(toPile);
    short v, s, tv, ts;
    from->GetCardInfo(fromCard, &v, &s);
    to->GetCardInfo(to->GetNumberOfCards(), &tv, &ts);
    // An empty target refuses only a non-king, and only when kingsOnly is set. A filled target
    // needs the card to build down on its top card.
    if (to->GetNumberOfCards() == 0 ? kingsOnly && v != 13 : !BuildsDown(v, s, tv, ts, sameSuit))
        return false;
    const short n = from->GetNumberOfCards();
    if (fromCard == n)
        return true;
    // For a run, e.g. fromCard 5 of 7 cards, cards 5 to 7 must form a face-up descending run.
    // Their count, 3, must not exceed runLimit(), which is only evaluated here.
    return IsDescendingRun(from, fromCard, sameSuit) && RunFits(static_cast<short>(n - fromCard + 1), runLimit());
}

// The foundation's start card is asked for (a cast) only when the card
// would fit by value and suit: autoplay and the search ask about every pile.
static bool FoundationTakes(CGame *game, short fromPile, short fromCard, short toPile, short toCard) {
    CPile *from = game->Pile(fromPile);
    CPile *to = game->Pile(toPile);
    if (!from || !to || fromCard != from->GetNumberOfCards() || fromCard < 1 || toCard != to->GetNumberOfCards())
        return false;
    short v, s, tv, ts;
    from->GetCardInfo(fromCard, &v, &s);
    to->GetCardInfo(toCard, &tv, &ts);
    // An empty foundation takes only an ace; a filled one takes the next value in its top card's
    // suit.
    if (toCard == 0 ? v != 1 : v != tv + 1 || s != ts)
        return false;
    auto *foundation = dynamic_cast<CFoundation *>(to);
    if (!foundation)
        return false;
    // A filled foundation's suit is already settled by its top card. An empty one takes only the
    // ace of its start suit.
    if (toCard > 0)
        return true;
    short startValue, startSuit;
    foundation->GetStartCard(&startValue, &startSuit);
    return s == startSuit;
}

void SetUpCellGame(CGame *game, const GameHeader &header, const short (&startSuits)[4], unsigned char restoring) {
    SetHeader(game, header);
    game->fPiles[1] = new CDeck;
    for (short p = 2; p < header.firstFoundation; p++)
        game->fPiles[p] = new CPile;
    for (short k = 0; k < 4; k++)
        game->fPiles[header.firstFoundation + k] = NewFoundation(1, startSuits[k]);
    // The piles must exist before FinishSetUp lays them out and deals or restores.
    FinishSetUp(game, header, restoring);
}

bool CellGameValidMove(CGame *game, const CellGameRules &rules, short fromPile, short fromCard, short toPile,
                       short toCard) {
    // Cards leave tableau piles and cells alike. Targets are tested in pile-range order: cells,
    // then foundations, then the tableau.
    if (!IsMoveShape(game, fromPile, fromCard, toPile, toCard, rules.lastCell))
        return false;
    if (toPile >= rules.firstCell && toPile <= rules.lastCell)
        return CellTakes(game, fromPile, fromCard, toPile);
    if (toPile >= game->fFirstFoundation)
        return FoundationTakes(game, fromPile, fromCard, toPile, toCard);
    if (toPile > rules.lastTableau)
        return false;
    return TableauTakes(game, fromPile, fromCard, toPile, rules.sameSuit, rules.kingsOnly, [&] {
        // The limit is the number of empty cells plus 1. When emptyPilesDouble is set, it is
        // shifted left once for each empty tableau pile other than the target. For example, 2
        // empty cells and 1 other empty pile allow (2+1)<<1 = 6 cards.
        short limit = static_cast<short>(EmptyPiles(game, rules.firstCell, rules.lastCell) + 1);
        if (rules.emptyPilesDouble)
            limit = static_cast<short>(limit << EmptyPiles(game, 2, rules.lastTableau, toPile));
        return limit;
    });
}

short CellGameFirstMovableCard(CGame *game, const CellGameRules &rules, short pile) {
    const short n = CountOf(game, pile);
    // A pile outside 2..lastCell, such as the deck or a foundation, answers one past its top card,
    // so none of its cards is movable.
    if (pile < 2 || pile > rules.lastCell)
        return static_cast<short>(n + 1);
    CPile *p = game->Pile(pile);
    short first = n > 0 ? n : 1;
    if (n == 0 || !p->fCards[n]->fFaceUp)
        return first;
    // The run grows down while each card is face up and takes the one above.
    while (first > 1) {
        const CCard *below = p->fCards[first - 1], *above = p->fCards[first];
        // The walk stops at a face-down card or a break in the build. If cards 4 to 6 each build
        // on the one below and card 3 does not, the answer is 4. No run limit applies here.
        if (!below->fFaceUp || !BuildsDown(above->fValue, above->fSuit, below->fValue, below->fSuit, rules.sameSuit))
            break;
        first--;
    }
    return first;
}

uint64_t CellGamePilesThatMayTake(CGame *game, const CellGameRules &rules, short pile, short card, uint64_t among) {
    CPile *from = game->Pile(pile);
    if (!from || pile < 2 || pile > rules.lastCell || card < 1 || card > from->GetNumberOfCards())
        return 0;
    const CCard *moved = from->fCards[card];
    const short v = moved->fValue, s = moved->fSuit;
    // Bit p of `among` asks about pile p. The source's own bit is cleared so it is never offered.
    const uint64_t asked = among & ~(uint64_t{1} << pile);
    uint64_t may = 0;
    // A tableau pile whose top card the card builds down on, or an empty one it may start.
    for (short p = 2; p <= rules.lastTableau; p++) {
        // Only the moving card is matched against each target; the cards above it and the run
        // limit are not checked.
        CPile *to = asked >> p & 1 ? game->Pile(p) : nullptr;
        if (!to)
            continue;
        const short n = to->GetNumberOfCards();
        const CCard *top = n > 0 ? to->fCards[n] : nullptr;
        if (top ? BuildsDown(v, s, top->fValue, top->fSuit, rules.sameSuit) : !rules.kingsOnly || v == 13)
            may |= uint64_t{1} << p;
    }
    if (card != from->GetNumberOfCards())
        return may;
    // For a top card, an empty cell and the foundation one below it in its suit.
    for (short p = rules.firstCell; p <= rules.lastCell; p++) {
        CPile *to = asked >> p & 1 ? game->Pile(p) : nullptr;
        if (to && to->GetNumberOfCards() == 0)
            may |= uint64_t{1} << p;
    }
    // Every pile from the first foundation to the last is tried as a foundation. An empty one is
    // offered to any ace, since its start suit is not read here.
    for (short p = std::max<short>(game->fFirstFoundation, 2); p <= game->fNumPiles; p++) {
        CPile *to = asked >> p & 1 ? game->Pile(p) : nullptr;
        if (!to)
            continue;
        const short n = to->GetNumberOfCards();
        const CCard *top = n > 0 ? to->fCards[n] : nullptr;
        if (top ? top->fValue == v - 1 && top->fSuit == s : v == 1)
            may |= uint64_t{1} << p;
    }
    return may;
}

void HiliteCellGameMoves(CGame *game, short firstCell, short lastPile, bool sameSuitOnly, EmptyPileHint emptyPile) {
    for (short i = 2; i <= lastPile; i++) {
        CPile *p = game->Pile(i);
        const short top = CountOf(game, i);
        short topValue, topSuit;
        p->GetCardInfo(top, &topValue, &topSuit);
        for (short j = top; j >= 1; j--) {
            short value, suit;
            p->GetCardInfo(j, &value, &suit);
            // The scan goes on below any card that has no target. With sameSuitOnly, it ends at
            // the first card whose suit differs from the top card's.
            if (sameSuitOnly && suit != topSuit)
                break;
            short to = 0, toIdx = 0;
            if (!game->FindValidMove(i, j, &to, &toIdx))
                continue;
            // The kind follows the target FindValidMove chose. It is checked as a foundation
            // first, then as a cell from firstCell up, and an empty tableau pile counts like a
            // cell only for kEmptyPile.
            short kind = 5;
            if (to >= game->fFirstFoundation)
                kind = 10;
            else if (to >= firstCell)
                kind = 1;
            else if (CountOf(game, to) == 0 && emptyPile == EmptyPileHint::kEmptyPile)
                kind = 1;
            gTheCardList.AddEntry(i, j, kind);
        }
    }
    gTheCardList.HiliteEm();
}

void LayOutCellRow(CGame *game, unsigned char first, short firstCell, short pairL, short pairR, short lShift,
                   short rShift) {
    const short W = gWindowWidth, cw = gCardWidth, ch = gCardHeight;
    const bool narrow = gWindowSize == 2 || gWindowSize == 3;  // the score box takes the first 98 pixels
    const short g = narrow ? 3 : 6;
    const short f = narrow ? 3 : 6;
    // C centres the cell row as if its gaps were 6, and K is its right end. L and R centre each
    // pair in the space on either side. For example, W 800 and cw 70, not narrow, give C 251, K
    // 549, L 52 and R 601.
    short C = static_cast<short>((W - 4 * cw - 18) / 2);
    const short K = static_cast<short>(C + 4 * cw + 3 * g);
    short L, R;
    if (narrow) {
        L = static_cast<short>(98 + (C - 98 - 2 * cw - f) / 2);
        R = static_cast<short>(K + (W - K - 2 * cw - f - 98) / 2);
    } else {
        L = static_cast<short>((C - 2 * cw - f) / 2);
        R = static_cast<short>(K + (W - K - 2 * cw - f) / 2);
    }
    L = static_cast<short>(L + lShift);
    // The left pair starts right of a score box in the top left corner, and
    // the cells make room for it.
    if (game->fScoreTop < 10 + ch) {
        L = std::max<short>(L, static_cast<short>(game->fScoreLeft + 90));
        C = std::max<short>(C, static_cast<short>(L + 2 * cw + f + g));
    }
    // The right pair ends before the buttons at the top right.
    R = static_cast<short>(std::min<int>(R + rShift, W - 60 - 2 * cw - f));

    // Cells sit at top 10, one card each and unfanned, cw+g apart. The foundation pairs sit at the
    // same height, hold up to 13 cards each and are cw+f apart.
    WEXRect r(C, 10, static_cast<short>(C + cw), static_cast<short>(10 + ch));
    for (short p = firstCell; p < firstCell + 4; p++) {
        game->Pile(p)->SetPileRects(&r, 0, 0, 1, first);
        game->Pile(p)->SetPileBoundaries(0, 0, 0, 0);
        r.Offset(static_cast<short>(cw + g), 0);
    }
    for (short pair : {pairL, pairR}) {
        r.Move(pair == pairL ? L : R, 10);
        for (short p = pair; p < pair + 2; p++) {
            game->Pile(p)->SetPileRects(&r, 0, 0, 13, first);
            game->Pile(p)->SetPileBoundaries(0, 0, 0, 0);
            r.Offset(static_cast<short>(cw + f), 0);
        }
    }
}

void DealCellTableau(CGame *game, short lastTableau, short rows) {
    gDrawView = gOffscreen1;
    // The piles are drawn with the deck full and then shuffled, the reverse of ShuffleAndDraw's
    // order.
    game->FillDeck();
    game->DrawAllPiles();
    game->Pile(1)->Shuffle();
    // Cards are dealt row by row, with one DealCardTo per tableau pile in turn. For example, 5
    // rows over piles 2 to 11 make 50 calls.
    for (short row = 1; row <= rows; row++)
        for (short p = 2; p <= lastTableau; p++)
            game->DealCardTo(p, 1);
}

void ClickCellGame(CGame *game, WEXPoint pt, short lastCell) {
    short pile, card;
    game->WhereIsPoint(pt, &pile, &card);
    if (pile >= 2 && pile <= lastCell)
        StartDragAt(game, pile, card);
}

void LayOutCellTableau(CGame *game, unsigned char first, short lastTableau) {
    const short W = gWindowWidth, H = gWindowHeight, cw = gCardWidth, ch = gCardHeight;
    const short s = GetColumnSpacing();
    // The deck sits at the left, a quarter card height above the bottom. The tableau starts a
    // quarter card height below the cell row, which sits at top 10.
    const short deckTop = static_cast<short>(H - ch * 1.25);
    WEXRect r(10, deckTop, static_cast<short>(10 + cw), static_cast<short>(deckTop + ch));
    game->Pile(1)->SetPileRects(&r, 0, 0, 52, first);
    game->Pile(1)->SetPileBoundaries(0, 0, 0, 0);

    const short columns = static_cast<short>(lastTableau - 1);
    const short tableauTop = static_cast<short>(10 + ch * 1.25);
    const short rowsForSize = gWindowSize <= 2 ? 11 : gWindowSize == 3 ? 15 : 19;
    const short rows = RowsThatFit(rowsForSize, tableauTop, H);
    // Columns are centred with 6-pixel gaps. For example, 8 columns of width 70 in an 800-pixel
    // window start at 99.
    r.Move(static_cast<short>((W - columns * cw - 6 * (columns - 1)) / 2), tableauTop);
    for (short p = 2; p <= lastTableau; p++) {
        game->Pile(p)->SetPileRects(&r, 0, s, 52, first);
        game->Pile(p)->SetPileBoundaries(0, s, 0, rows);
        r.Offset(static_cast<short>(cw + 6), 0);
    }
}
