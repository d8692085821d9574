// The game's share of the saved game, and the winnable-seed lists.
#include <cstdio>
#include <cstring>

#include "engine/CChallengeGame.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CSavedGame.h"
#include "engine/EngineGlobals.h"
#include "engine/WinnableSeeds.h"
#include "platform/WEXApp.h"
#include "platform/WEXDebug.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/ZAVServices.h"
#include "rendering/TableState.h"

namespace {

// Bit 7 of a saved card byte marks a face-up card; only an fFaceUp of exactly 1 sets it.
constexpr unsigned char kFaceUpBit = 0x80;
// CardByte never sets this bit; ReadGame rejects any byte that has it.
constexpr unsigned char kInvalidBit = 0x40;

// Value goes in the low four bits and suit minus one in bits 4 and 5; suit 3, value 12, face up
// gives 12 + 32 + 128 = 172. A suit outside 2 to 4 adds nothing and reads back as suit 1.
unsigned char CardByte(short value, short suit, unsigned char faceUp) {
    unsigned char b = static_cast<unsigned char>(value & 0x0F);
    if (faceUp == 1)
        b |= kFaceUpBit;
    if (suit >= 2 && suit <= 4)
        b = static_cast<unsigned char>(b + 16 * (suit - 1));
    return b;
}

void ReportCorrupt(short pile, int card) {
    Beep();
    Beep();
    Beep();
    VDebugStr("Saved game is corrupt! pile %d, card %d is invalid", pile, card);
}

}  // namespace

// False only when the game's winnable list holds this exact seed; a game with no list counts as
// not there.
bool CGame::SeedNotThere(short game, int seed) {
    const WinnableList *list = WinnableListOf(game);
    if (!list)
        return true;
    for (int32_t s : *list)
        if (s == seed)
            return false;
    return true;
}

void CGame::AppendRandSeed() {
    // Preferences are saved first, so they are written even when no seed is appended.
    gServices().SavePreferences();
    WinnableList *list = WinnableListOf(gGameChoice);
    if (!list)
        return;
    // The list is capped at kMaxWinnableSeeds, and duplicates are not checked here.
    if (list->size() + 1 > kMaxWinnableSeeds) {
        VDebugStr("There are already > 300 random seeds. Seed not appended. howMany = %d",
                  static_cast<int>(list->size() + 1));
        return;
    }
    list->push_back(fDealSeed);
}

void CGame::SaveGame() {
    CSavedGame &s = gSavedGame;
    s.ISavedGame();
    s.fGameID = gGameChoice;
    CopyGameName(s.fGameName, sizeof s.fGameName);
    for (short k = 1; k <= fNumPiles && k <= CSavedGame::kMaxPiles; k++) {
        CPile *pile = Pile(k);
        if (!pile)
            continue;
        CSavePile &stored = s.fPiles[k - 1];
        stored.fCount = pile->GetNumberOfCards();
        // Places count from 1 at the bottom, so an overlong pile keeps only its bottom kMaxCards
        // cards.
        if (stored.fCount > CSavePile::kMaxCards)
            stored.fCount = CSavePile::kMaxCards;
        for (short j = 1; j <= stored.fCount; j++) {
            short value = 0, suit = 0;
            pile->GetCardInfo(j, &value, &suit);
            stored.fCards[j - 1] = CardByte(value, suit, pile->Place(j)->fFaceUp);
        }
    }
    s.fDealSeed = fDealSeed;
    s.fWon = gGameWon;
    s.fWinnable = fWinnableDeal;
    s.fCheated = fCheated;
    s.fCheatCount = fCheatCount;
    s.fChallenge = gPlayingChallengeGame;
    snprintf(s.fChallengePath, sizeof s.fChallengePath, "%s", gChallengeFileSpec.GetFileName());
    s.WriteFile();
}

void CGame::ReadGame() {
    gDrawView = gOffscreen1;
    const CSavedGame &s = gSavedGame;
    for (short k = 1; k <= fNumPiles && k <= CSavedGame::kMaxPiles; k++) {
        CPile *pile = Pile(k);
        if (!pile)
            continue;
        const CSavePile &stored = s.fPiles[k - 1];
        short count = stored.fCount;
        // The stored count must fit both the pile's capacity and kMaxCards: with capacity 24 and
        // 30 stored, corruption is reported and 24 cards load.
        const short room = pile->fCapacity < CSavePile::kMaxCards ? pile->fCapacity : CSavePile::kMaxCards;
        if (count < 0 || count > room) {
            ReportCorrupt(k, count);
            count = count < 0 ? 0 : room;
        }
        pile->SetNumberOfCards(count);
        for (short j = 0; j < count; j++) {
            const unsigned char b = stored.fCards[j];
            const short value = b & 0x0F;
            // A bad byte is reported and skipped, leaving that place as SetNumberOfCards left it;
            // later cards still load.
            if ((b & kInvalidBit) || value < 1 || value > 13) {
                ReportCorrupt(k, j);
                continue;
            }
            // Byte 172 decodes to value 12, suit 1 + 2 = 3, face up.
            const short suit = static_cast<short>(1 + ((b >> 4) & 3));
            pile->Place(static_cast<short>(j + 1))->SetCard(value, suit, (b & kFaceUpBit) ? 1 : 0, 0);
        }
        // Each pile is fitted and drawn into Offscreen 1, set above; nothing is copied to the
        // window here.
        pile->CheckForAdjustment();
        pile->Draw();
    }
    fDealSeed = s.fDealSeed;
    fCheated = s.fCheated;
    fCheatCount = s.fCheatCount;
}
