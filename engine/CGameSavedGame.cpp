// The game's share of the saved game: every pile's cards, the seed and the
// cheat record, kept in the player's 'save' record. Games that keep more
// state put it in the record's game-specific fields around these calls.
#include <algorithm>

#include "engine/CCard.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CSavedGame.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXApp.h"
#include "platform/WEXDebug.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/TableState.h"

void CGame::SaveGame() {
    gSavedGame.ISavedGame();
    gSavedGame.fGameID = gGameChoice;
    CopyGameName(gSavedGame.fGameName, sizeof gSavedGame.fGameName);
    for (short k = 1; k <= fNumPiles && k <= kMaxPiles; k++) {
        CPile *pile = Pile(k);
        CSavePile &stored = gSavedGame.fPiles[k - 1];
        stored.fCount = pile ? std::min<short>(pile->GetNumberOfCards(), CPile::kMaxCards) : 0;
        for (short j = 1; j <= stored.fCount; j++) {
            short value, suit;
            pile->GetCardInfo(j, &value, &suit);
            stored.fCards[j - 1] = CardToByte(value, suit, pile->Place(j)->fFaceUp == 1);
        }
    }
    gSavedGame.fDealSeed = fDealSeed;
    gSavedGame.fWon = gGameWon;
    gSavedGame.fWinnable = fWinnableDeal;
    gSavedGame.fCheated = fCheated;
    gSavedGame.fCheatCount = fCheatCount;
    gSavedGame.fChallenge = gPlayingChallengeGame;
    gSavedGame.WriteFile();
}

void CGame::ReadGame() {
    gDrawView = gOffscreen1;
    for (short k = 1; k <= fNumPiles && k <= kMaxPiles; k++) {
        CPile *pile = Pile(k);
        if (!pile)
            continue;
        const CSavePile &stored = gSavedGame.fPiles[k - 1];
        // A count the pile cannot hold is cut to what it can.
        const short count = std::max<short>(0, std::min<short>(stored.fCount, std::min(pile->fCapacity, CPile::kMaxCards)));
        if (count != stored.fCount) {
            Beep();
            Beep();
            Beep();
            VDebugStr("Saved game is corrupt! pile %d holds %d cards", k, stored.fCount);
        }
        pile->fCount = count;
        for (short j = 0; j < count; j++) {
            short value, suit;
            unsigned char faceUp;
            if (ByteToCard(stored.fCards[j], &value, &suit, &faceUp)) {
                pile->Place(static_cast<short>(j + 1))->SetCard(value, suit, faceUp, 0);
            } else {
                Beep();
                Beep();
                Beep();
                VDebugStr("Saved game is corrupt! pile %d, card %d is invalid", k, j);
            }
        }
        pile->CheckForAdjustment();
        pile->Draw();
    }
    fDealSeed = gSavedGame.fDealSeed;
    fCheated = gSavedGame.fCheated;
    fCheatCount = gSavedGame.fCheatCount;
}
