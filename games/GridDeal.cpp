/*
 * Builds the 25-card deal of the grid games from a full shuffled deck, drawing into the first
 * offscreen and copying each changed pile to the screen.
 */
#include "games/GridDeal.h"

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"

void DealGridFromStock(CGame *game, short stock, short firstCell) {
    gDrawView = gOffscreen1;
    CPile *pile = game->Pile(stock);
    for (short suit = 1; suit <= 4; suit++)
        for (short value = 1; value <= 13; value++)
            pile->AddNewCard(value, suit, 0, 0);
    pile->Shuffle();
    // Places 26 and above are blanked and fCount is cut to 25, so the removals below take cards 25
    // down to 1: cell firstCell gets card 25 and the last cell gets card 1.
    for (short i = 26; i <= pile->GetNumberOfCards(); i++)
        pile->Place(i)->SetCard(0, 0, 0, 0);
    pile->fCount = 25;
    game->DrawAllPiles();
    for (short p = firstCell; p < firstCell + 25; p++) {
        short value, suit;
        pile->RemoveTopCard(&value, &suit, 1, 0);
        pile->CopyFromOffscreen1();
        game->Pile(p)->AddNewCard(value, suit, 1, 1);
        game->Pile(p)->CopyFromOffscreen1();
    }
}
