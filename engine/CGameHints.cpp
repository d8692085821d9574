// Move search and hints: everything here asks the game's ValidMove.
#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXDebug.h"

bool CGame::ValidMove(short, short, short, short) {
    VDebugStr("ValidMove doesn't work yet.");
    return false;
}

bool CGame::IsMoveSafe(short, short) { return false; }

// True only while gMovedACard is still 0; PlanMove sets it to 1 once a card really moves.
bool CGame::AnyGoodMovesLeft() { return !gMovedACard; }

// A missing pile counts as empty, so callers may pass Pile(i) without checking it first.
static short CountOf(CPile *pile) { return pile ? pile->GetNumberOfCards() : 0; }

short CGame::FirstMovableCard(short) { return 1; }

uint64_t CGame::PilesThatMayTake(short, short, uint64_t among) { return among; }

// Any pile number of 1 or less yields no move. Foundations are scanned from last to first, so each
// accepting one overwrites the choice and the lowest number stays. *toIdx is one past the target's
// top card, e.g. 5 for a pile holding 4.
bool CGame::FindValidMove(short pile, short card, short *to, short *toIdx) {
    if (pile <= 1)
        return false;
    short choice = 0;
    // The lowest-numbered accepting foundation wins.
    const short lastFoundation = static_cast<short>(fFirstFoundation + fNumFoundations - 1);
    for (short f = lastFoundation; f >= fFirstFoundation; f--)
        if (Pile(f) && ValidMove(pile, card, f, CountOf(Pile(f))))
            choice = f;
    if (choice == 0) {
        // Then the lowest-numbered non-empty tableau pile, else the lowest empty one.
        for (short t = static_cast<short>(fFirstFoundation - 1); t >= 2; t--) {
            if (!Pile(t) || ValidMove(pile, card, t, CountOf(Pile(t))) != 1)
                continue;
            // Scanning downward, a non-empty pile always takes over, while an empty one does only
            // when nothing is chosen yet or the current choice is empty too; with pile 5 holding
            // cards and pile 3 empty, both accepting, 5 is kept.
            if (CountOf(Pile(t)) > 0 || choice == 0 || CountOf(Pile(choice)) == 0)
                choice = t;
        }
    }
    if (choice == 0)
        return false;
    *to = choice;
    *toIdx = static_cast<short>(CountOf(Pile(choice)) + 1);
    return true;
}

// Where the first tableau top card that FindValidMove sends anywhere would
// go; false when none moves.
static bool FirstTopCardMove(CGame *game, short *to) {
    // Only piles from 2 up to just below the first foundation are tried, each with its top card.
    for (short i = 2; i < game->fFirstFoundation && i <= game->fNumPiles; i++) {
        short toIdx;
        if (CountOf(game->Pile(i)) > 0 && game->FindValidMove(i, CountOf(game->Pile(i)), to, &toIdx))
            return true;
    }
    return false;
}

bool CGame::IsThereAValidMove() {
    short to;
    return FirstTopCardMove(this, &to);
}

bool CGame::IsThereAFoundationMove() {
    short to;
    // Only the first movable top card is looked at; a foundation move from a later pile is not
    // searched for.
    return FirstTopCardMove(this, &to) && to >= fFirstFoundation;
}

// Counts piles whose top card can go somewhere, not the number of possible destinations.
short CGame::CountValidMoves() {
    short moves = 0;
    for (short i = 2; i < fFirstFoundation && i <= fNumPiles; i++) {
        short to, toIdx;
        if (CountOf(Pile(i)) > 0 && FindValidMove(i, CountOf(Pile(i)), &to, &toIdx))
            moves++;
    }
    return moves;
}

void CGame::HiliteAllMoves() {
    for (short i = 2; i < fFirstFoundation && i <= fNumPiles; i++) {
        const short top = CountOf(Pile(i));
        short to, toIdx;
        if (top < 1 || !FindValidMove(i, top, &to, &toIdx))
            continue;
        // Kind 10 marks a foundation target, 5 a non-empty tableau pile and 1 an empty one.
        short kind = 1;
        if (to >= fFirstFoundation)
            kind = 10;
        else if (CountOf(Pile(to)) > 0)
            kind = 5;
        gTheCardList.AddEntry(i, top, kind);
    }
    gTheCardList.HiliteEm();
}

// Lists every face-up card on piles 2 and up that `matches`, then shows them.
template <typename Match>
static void HiliteFaceUpCards(CGame *game, Match matches) {
    // Pile 1 is skipped; each match gets kind 0, and HiliteEm runs once after the scan even when
    // nothing matched.
    for (short i = 2; i <= game->fNumPiles; i++) {
        CPile *pile = game->Pile(i);
        if (!pile)
            continue;
        for (short j = 1; j <= pile->GetNumberOfCards(); j++) {
            short value, suit;
            pile->GetCardInfo(j, &value, &suit);
            CCard *card = pile->Place(j);
            if (card && card->fFaceUp && matches(value, suit))
                gTheCardList.AddEntry(i, j, 0);
        }
    }
    gTheCardList.HiliteEm();
}

void CGame::HiliteCardsByRank(short value) {
    HiliteFaceUpCards(this, [value](short v, short) { return v == value; });
}

void CGame::HiliteCardsBySuit(short suit) {
    HiliteFaceUpCards(this, [suit](short, short s) { return s == suit; });
}
