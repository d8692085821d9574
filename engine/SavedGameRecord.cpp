// The 'save' record, field by field.
#include <cstring>

#include "engine/CSavedGame.h"
#include "platform/WEXCodec.h"
#include "platform/WEXDebug.h"
#include "rendering/TableState.h"

namespace {

// The name that marks an empty save: HasGame compares against it, so a saved name equal to it also
// reads as no game.
const char kNoGame[] = "No Game";

// Offsets of the stored record.
constexpr size_t kName = 0, kGameID = 50, kSeed = 52, kShort56 = 56, kWon = 58, kWinnable = 59, kCheated = 60,
                 kCheatCount = 62, kPiles = 64, kPileSize = 106, kChallenge = 5682, kShort5684 = 5684,
                 kShort5686 = 5686, kChallengePath = 5692, kChallengeField = 5948;

// Zeroes all 50 bytes before copying, so the bytes past the terminator are zero and Put writes the
// same name bytes for every empty save.
void SetNoGame(char (&name)[50]) {
    std::memset(name, 0, sizeof name);
    std::strcpy(name, kNoGame);
}

}  // namespace

CSavedGame::CSavedGame() { SetNoGame(fGameName); }
CSavedGame::~CSavedGame() {}

// Resets to an empty save: the sentinel name, empty piles, and zero seed, flags and cheat count;
// the game id, the winnable flag, the numbered shorts and the challenge path and field are not
// reset.
void CSavedGame::ISavedGame() {
    SetNoGame(fGameName);
    for (CSavePile &p : fPiles)
        p = CSavePile();
    fDealSeed = 0;
    fWon = fCheated = fChallenge = 0;
    fCheatCount = 0;
}

bool CSavedGame::HasGame() const { return std::strcmp(fGameName, kNoGame) != 0; }

// Signed fields are cast to unsigned so the codec keeps their bit patterns. Pile k sits at kPiles
// + kPileSize * k, with its count in two bytes and then its card bytes: pile 2 starts at 276, and
// its cards at 278.
void CSavedGame::Put(WEXCodec &c) const {
    c.PutBytes(kName, fGameName, sizeof fGameName);
    c.Put16(kGameID, static_cast<uint16_t>(fGameID));
    c.Put32(kSeed, static_cast<uint32_t>(fDealSeed));
    c.Put16(kShort56, static_cast<uint16_t>(fGameShort56));
    c.Put8(kWon, fWon);
    c.Put8(kWinnable, fWinnable);
    c.Put8(kCheated, fCheated);
    c.Put16(kCheatCount, static_cast<uint16_t>(fCheatCount));
    for (size_t k = 0; k < kMaxPiles; k++) {
        c.Put16(kPiles + kPileSize * k, static_cast<uint16_t>(fPiles[k].fCount));
        c.PutBytes(kPiles + kPileSize * k + 2, fPiles[k].fCards, sizeof fPiles[k].fCards);
    }
    c.Put8(kChallenge, fChallenge);
    c.Put16(kShort5684, static_cast<uint16_t>(fGameShort5684));
    c.Put16(kShort5686, static_cast<uint16_t>(fGameShort5686));
    c.PutBytes(kChallengePath, fChallengePath, sizeof fChallengePath);
    c.Put32(kChallengeField, static_cast<uint32_t>(fChallengeField));
}

// A record of any size but kRecordSize is refused with the object untouched; otherwise every field
// is read and the result is true.
bool CSavedGame::Get(const WEXCodec &c) {
    if (c.size() != kRecordSize)
        return false;
    c.GetBytes(kName, fGameName, sizeof fGameName);
    // The last byte is forced to zero so a damaged name stays a terminated string for the strcmp
    // in HasGame.
    fGameName[sizeof fGameName - 1] = 0;
    fGameID = c.GetS16(kGameID);
    fDealSeed = c.GetS32(kSeed);
    fGameShort56 = c.GetS16(kShort56);
    fWon = c.GetU8(kWon);
    fWinnable = c.GetU8(kWinnable);
    fCheated = c.GetU8(kCheated);
    fCheatCount = c.GetS16(kCheatCount);
    for (size_t k = 0; k < kMaxPiles; k++) {
        // The count is checked against the pile it fills when the game reads it.
        fPiles[k].fCount = c.GetS16(kPiles + kPileSize * k);
        c.GetBytes(kPiles + kPileSize * k + 2, fPiles[k].fCards, sizeof fPiles[k].fCards);
    }
    fChallenge = c.GetU8(kChallenge);
    fGameShort5684 = c.GetS16(kShort5684);
    fGameShort5686 = c.GetS16(kShort5686);
    c.GetBytes(kChallengePath, fChallengePath, sizeof fChallengePath);
    fChallengePath[sizeof fChallengePath - 1] = 0;
    fChallengeField = c.GetS32(kChallengeField);
    // An unknown game id turns the load into no game rather than a failure; the other fields keep
    // what was read.
    if (fGameID < 0 || fGameID >= kGameCount) {
        VDebugStr("Saved game names game id %d: no game.", fGameID);
        SetNoGame(fGameName);
    }
    return true;
}
