/*
 * Starts a drag from a press: the top card is dragged alone, and a covered face-up card is dragged
 * with the cards above it.
 */
#include "games/DragStart.h"

#include "engine/CGame.h"
#include "engine/CPile.h"

void StartDragAt(CGame *game, short pile, short card) {
    CPile *p = game->Pile(pile);
    if (!p || card < 1 || card > p->GetNumberOfCards())
        return;
    if (card == p->GetNumberOfCards())
        game->TrackCardDrag(pile, card);
    else if (p->Place(card)->fFaceUp)
        game->TrackMultiCardDrag(pile, card);
}
