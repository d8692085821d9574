#include "engine/CIntermediateGames.h"

#include <algorithm>

#include "engine/CCardList.h"
#include "engine/CPile.h"

namespace {

// Calls top(value) with each foundation's top value (0 for an empty one)
// until it answers false; false then.
template <typename Top>
bool EveryFoundationTop(CGame *game, Top top) {
    for (short f = game->fFirstFoundation; f < game->fFirstFoundation + game->fNumFoundations; f++) {
        CPile *p = game->Pile(f);
        if (!p)
            continue;
        const short n = p->GetNumberOfCards();
        if (!top(n > 0 ? p->Place(n)->fValue : short{0}))
            return false;
    }
    return true;
}

}  // namespace

short LowestFoundationTop(CGame *game) {
    short lowest = 1000;
    EveryFoundationTop(game, [&lowest](short value) {
        lowest = std::min(lowest, value);
        return true;
    });
    return lowest;
}

short ValueOf(CGame *game, short pile, short card) {
    CPile *p = game->Pile(pile);
    if (!p)
        return 0;
    short value, suit;
    p->GetCardInfo(card, &value, &suit);
    return value;
}

void CAutoPlayAlwaysGame::Deal() { CGame::Deal(); }

void CAutoPlayAlwaysGame::MoveCard(WEXPoint velocity, WEXRect *rect, short from, short card, short to,
                                   unsigned char flip, short kind) {
    CGame::MoveCard(velocity, rect, from, card, to, flip, kind);
}

void CAutoPlayAlwaysGame::MoveSequenceOfCards(WEXPoint velocity, WEXRect *rect, short from, short card, short to,
                                              short kind) {
    CGame::MoveSequenceOfCards(velocity, rect, from, card, to, kind);
}

void CAutoPlayAlwaysGame::CheatClick(WEXPoint pt) { CGame::CheatClick(pt); }

bool CAutoPlayAlwaysGame::IsMoveSafe(short, short) { return true; }

namespace {

// Aces and twos always; any other card once no foundation lies more than two
// below it (looked at foundation by foundation, only for such a card).
bool SafeUpToTwoAbove(CGame *game, short pile, short card) {
    const short value = ValueOf(game, pile, card);
    return value <= 2 || EveryFoundationTop(game, [value](short top) { return value <= top + 2; });
}

// Calls `found(pile, card, target)` for every face-up tableau card with a target.
template <typename Found>
void ForEachFaceUpMove(CGame *game, Found found) {
    for (short i = 2; i < game->fFirstFoundation && i <= game->fNumPiles; i++) {
        CPile *p = game->Pile(i);
        if (!p)
            continue;
        for (short j = 1; j <= p->GetNumberOfCards(); j++) {
            short to = 0, toIdx = 0;
            if (p->Place(j)->fFaceUp == 1 && game->FindValidMove(i, j, &to, &toIdx))
                found(i, j, to);
        }
    }
}

}  // namespace

bool CSmartAutoPlayGameType1::IsMoveSafe(short pile, short card) { return SafeUpToTwoAbove(this, pile, card); }

bool CSmartAutoPlayGameType2::IsMoveSafe(short pile, short card) {
    return ValueOf(this, pile, card) <= LowestFoundationTop(this) + 1;
}

bool CSmartAutoPlayGameType3::IsMoveSafe(short, short) { return CountValidMoves() == 1; }

bool CSmartAutoPlayRedBlackGame::IsMoveSafe(short pile, short card) { return SafeUpToTwoAbove(this, pile, card); }

static short CountFaceUpMoves(CGame *game) {
    short moves = 0;
    ForEachFaceUpMove(game, [&moves](short, short, short) { moves++; });
    return moves;
}

short CPileDragGame::CountValidMoves() { return CountFaceUpMoves(this); }

void CPileDragGame::HiliteAllMoves() {
    ForEachFaceUpMove(this, [this](short pile, short card, short to) {
        short kind = 1;
        if (to >= fFirstFoundation)
            kind = 10;
        else if (Pile(to)->GetNumberOfCards() > 0)
            kind = 5;
        gTheCardList.AddEntry(pile, card, kind);
    });
    gTheCardList.HiliteEm();
}

short CPileDragGame2::CountValidMoves() { return CountFaceUpMoves(this); }

void CPileDragGame2::HiliteAllMoves() {
    ForEachFaceUpMove(this, [this](short pile, short card, short to) {
        short kind = to >= fFirstFoundation ? 10 : 5;
        // A king that already lies at the bottom of a pile: shown like a move to an empty pile.
        if (card == 1 && pile != fDealToPile && ValueOf(this, pile, card) == 13)
            kind = 1;
        gTheCardList.AddEntry(pile, card, kind);
    });
    gTheCardList.HiliteEm();
}
