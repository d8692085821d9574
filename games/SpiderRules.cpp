/*
 * Holds Spider's move test, double-click target, click handling and deal, all working on the
 * game's own pile numbers: pile 1 is the deck, piles 2 to fFirstFoundation - 1 are the tableau,
 * and the foundations follow. The target search calls the game's ValidMove, so an override in the
 * game's class decides there, not SpiderValidMove directly.
 */
#include "games/SpiderRules.h"

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "games/GameRules.h"
#include "games/DragStart.h"

namespace {

// A pile the game lacks counts as empty.
short CountOf(CGame *game, short pile) { return game->Pile(pile) ? game->Pile(pile)->GetNumberOfCards() : 0; }

bool IsTableau(CGame *game, short pile) { return pile >= 2 && pile < game->fFirstFoundation; }

}  // namespace

bool SpiderValidMove(CGame *game, short fromPile, short fromCard, short toPile, short toCard) {
    CPile *from = game->Pile(fromPile);
    CPile *to = game->Pile(toPile);
    // Only a drop on top of the target counts: toCard must equal its card count, which is 0 for an
    // empty pile.
    if (!from || !to || !IsTableau(game, fromPile) || toPile == fromPile || toCard != to->GetNumberOfCards())
        return false;
    const short n = from->GetNumberOfCards();
    if (fromCard < 1 || fromCard > n || !from->Place(fromCard)->fFaceUp)
        return false;
    // Everything moved is one run of one suit.
    if (!IsDescendingRun(from, fromCard, true))
        return false;
    short v, s, tv, ts;
    from->GetCardInfo(fromCard, &v, &s);
    to->GetCardInfo(toCard, &tv, &ts);
    if (IsTableau(game, toPile))
        return toCard == 0 || tv == v + 1;
    // Thirteen cards of one suit going down by one can only run from king to ace, so the count
    // alone proves a full run.
    if (toPile >= game->fFirstFoundation)
        return toCard == 0 && n - fromCard + 1 == 13;
    return false;
}

bool SpiderFindValidMove(CGame *game, short pile, short card, short *to, short *toIdx) {
    if (pile <= 1 || !game->Pile(pile))
        return false;
    short choice = 0;
    const short lastFoundation = static_cast<short>(game->fFirstFoundation + game->fNumFoundations - 1);
    // Foundations are scanned from the last one down, so the lowest-numbered one that accepts the
    // card wins.
    for (short f = lastFoundation; f >= game->fFirstFoundation; f--)
        if (game->ValidMove(pile, card, f, CountOf(game, f)))
            choice = f;
    if (choice == 0) {
        short v, s;
        game->Pile(pile)->GetCardInfo(card, &v, &s);
        short sameSuit = 0, withCards = 0, empty = 0;
        // Tableau piles are scanned from high to low. sameSuit keeps its first hit, which is the
        // highest pile, while withCards and empty are overwritten each time and end at the lowest.
        for (short t = static_cast<short>(game->fFirstFoundation - 1); t >= 2; t--) {
            if (!game->ValidMove(pile, card, t, CountOf(game, t)))
                continue;
            if (CountOf(game, t) == 0) {
                empty = t;
                continue;
            }
            short tv, ts;
            game->Pile(t)->GetCardInfo(CountOf(game, t), &tv, &ts);
            if (ts == s && sameSuit == 0)
                sameSuit = t;
            withCards = t;
        }
        choice = sameSuit ? sameSuit : withCards ? withCards : empty;
    }
    if (choice == 0)
        return false;
    *to = choice;
    *toIdx = static_cast<short>(CountOf(game, choice) + 1);
    return true;
}

void SpiderClick(CGame *game, WEXPoint pt) {
    short pile, card;
    game->WhereIsPoint(pt, &pile, &card);
    if (pile == 1) {
        CPile *deck = game->Pile(1);
        // A press on the empty deck spot (card 0), or on an empty deck, deals nothing.
        if (card > 0 && deck->GetNumberOfCards() > 0) {
            deck->TrackMouse(card);
            game->FlipDeck(0);
        }
        return;
    }
    if (IsTableau(game, pile))
        StartDragAt(game, pile, card);
}

void SpiderDeal(CGame *game, unsigned char animate) {
    CPile *deck = game->Pile(1);
    if (!deck || deck->GetNumberOfCards() == 0)
        return;
    // Only an animate value of exactly 1 flashes the deck. Pile 2's card moves animated from the
    // deck's top card rect, and the other piles get forced moves.
    if (animate == 1)
        game->FlashDeck();
    for (short p = 2; p < game->fFirstFoundation && deck->GetNumberOfCards() > 0; p++) {
        const short top = deck->GetNumberOfCards();
        if (p == 2) {
            WEXRect r;
            deck->GetCardRect(top, &r);
            game->MoveCard(gVelocity, &r, 1, top, p, 1, 9);
        } else {
            game->DoForceMove(1, top, p, 0, 1, 1, 9);
        }
    }
}
