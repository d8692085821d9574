// Moves the engine makes for the player: the double-click, the menu's
// autoplay and the automatic autoplay to the foundations.
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXDebug.h"
#include "rendering/MoveKinds.h"
#include "rendering/ZAVServices.h"

namespace {

// The rectangle that covers card `card` and every card above it.
WEXRect RunRect(CPile *p, short card) {
    WEXRect r, top;
    p->GetCardRect(card, &r);
    p->GetCardRect(p->GetNumberOfCards(), &top);
    r.Union(&top);
    return r;
}

// Runs a move and tells whether it moved a card: a move the engine refuses
// (no room on the target) or that the game turns down leaves both piles as
// they were.
template <typename Move>
bool MovedACard(CGame *game, short from, short to, Move move) {
    CPile *src = game->Pile(from);
    CPile *dst = game->Pile(to);
    const short fromCount = src->GetNumberOfCards(), toCount = dst->GetNumberOfCards();
    move();
    return src->GetNumberOfCards() != fromCount || dst->GetNumberOfCards() != toCount;
}

// Sends card `card` of the pile to `to`: alone when it is the top card, with
// the cards above it otherwise.
void SendCard(CGame *game, short pile, short card, short to, short kind) {
    CPile *p = game->Pile(pile);
    if (card < p->GetNumberOfCards()) {
        WEXRect r = RunRect(p, card);
        game->MoveSequenceOfCards(gVelocity, &r, pile, card, to, kind);
    } else {
        WEXRect r;
        p->GetCardRect(card, &r);
        game->MoveCard(gVelocity, &r, pile, card, to, 0, kind);
    }
}

// Offers visit(pile number, card) every card of piles 2 onwards, bottom up
// (only each top card, for a visit that takes nothing else), and sweeps again
// while a visit reports a card moved; a sweep that moves nothing ends it. The
// music plays on between sweeps.
template <typename Visit>
void SweepWhileMoving(CGame *game, bool topsOnly, Visit visit) {
    bool moved = true;
    while (moved) {
        moved = false;
        gServices().MusicIdle();
        for (short i = 2; i <= game->fNumPiles; i++) {
            CPile *p = game->Pile(i);
            if (!p)
                continue;
            for (short j = topsOnly ? p->GetNumberOfCards() : 1; j >= 1 && j <= p->GetNumberOfCards(); j++)
                if (visit(i, j))
                    moved = true;
        }
    }
}

}  // namespace

bool CGame::DoubleClick(short pile, short card) {
    gNotEnoughEmptySpacesFlag = 0;
    short to = 0, toIdx = 0;
    CPile *p = Pile(pile);
    if (!p || !FindValidMove(pile, card, &to, &toIdx))
        return false;
    gNotEnoughEmptySpacesFlag = 0;
    return MovedACard(this, pile, to, [&] { SendCard(this, pile, card, to, kMoveDoubleClick); });
}

// The highest-numbered foundation that takes the card, or 0.
short CGame::LastAcceptingFoundation(short pile, short card) {
    uint64_t foundations = 0;
    for (short k = fFirstFoundation; k < fFirstFoundation + fNumFoundations && k <= fNumPiles; k++)
        foundations |= uint64_t{1} << k;
    // ValidMove is asked only about the foundations the game names.
    short target = 0;
    for (uint64_t may = foundations ? PilesThatMayTake(pile, card, foundations) & foundations : 0; may;
         may &= may - 1) {
        const short k = static_cast<short>(__builtin_ctzll(may));
        if (Pile(k) && ValidMove(pile, card, k, Pile(k)->GetNumberOfCards()))
            target = k;
    }
    return target;
}

void CGame::AutoPlay() {
    SweepWhileMoving(this, false, [this](short i, short j) {
        short target = LastAcceptingFoundation(i, j);
        if (target == 0)
            return false;
        return MovedACard(this, i, target, [&] { SendCard(this, i, j, target, kMoveAutoPlay); });
    });
}

void CGame::ForcedAutoPlay() {
    VDebugStr("ForcedAutoPlay no longer works. It just calls SmartAutoPlay.");
    SmartAutoPlay();
}

void CGame::SmartAutoPlay() {
    if (!gAutoPlayUpOn)
        return;
    // A game's ValidMove may set the flag while it is only being asked.
    const unsigned char savedFlag = gNotEnoughEmptySpacesFlag;
    // A forced move takes only a pile's top card, so only a top card that is
    // safe to send is sent.
    // Where the game's safety test is the cheaper question, it is asked first.
    const bool safetyFirst = AsksSafetyFirst();
    SweepWhileMoving(this, true, [this, safetyFirst](short i, short j) {
        if (safetyFirst && IsMoveSafe(i, j) != 1)
            return false;
        const short target = LastAcceptingFoundation(i, j);
        if (target == 0 || (!safetyFirst && IsMoveSafe(i, j) != 1))
            return false;
        return MovedACard(this, i, target, [&] { DoForceMove(i, j, target, 0, 0, 0, 5); });
    });
    gNotEnoughEmptySpacesFlag = savedFlag;
}
