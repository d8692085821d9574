#include "games/SavedDeal.h"

#include <memory>

#include "engine/CSavedGame.h"
#include "games/GameTable.h"
#include "platform/WEXCodec.h"

namespace {

// Card bytes as the game writes them: the value in the low four bits, the
// suit less one in the next two, the face-up flag in the high bit; the bit
// between stays clear.
constexpr unsigned char kInvalidBit = 0x40;

// The cards the game keeps, in its piles: each card of its decks once, or
// as many cards as it keeps (Montana's aces are out of play, Alisa and
// Poker Square deal 25), none more often than its decks hold it.
bool HoldsItsCards(const CSavedGame &saved, const GameHeader &game) {
    int seen[4][13] = {}, cards = 0;
    for (short k = 0; k < game.piles && k < CSavedGame::kMaxPiles; k++) {
        const CSavePile &pile = saved.fPiles[k];
        if (pile.fCount < 0 || pile.fCount > CSavePile::kMaxCards)
            return false;
        for (short j = 0; j < pile.fCount; j++) {
            const unsigned char b = pile.fCards[j];
            const int value = b & 0x0F;
            if ((b & kInvalidBit) || value < 1 || value > 13 || ++seen[(b >> 4) & 3][value - 1] > game.decks)
                return false;
        }
        cards += pile.fCount;
    }
    return cards == (game.cardsKept ? game.cardsKept : 52 * game.decks);
}

}  // namespace

bool SavedGameUsable(const WEXCodec &record) {
    auto saved = std::make_unique<CSavedGame>();
    if (!saved->Get(record))
        return false;
    const GameTableEntry *game = FindGameByName(saved->fGameName);
    if (!game || game->id != saved->fGameID)
        return false;
    // The won flag is gGameWon as the deal was saved: 0 or 1. Any other
    // value is damage, whatever the resume would make of it.
    if (saved->fWon > 1)
        return false;
    if (saved->fChallenge != 0 && (saved->fChallenge != 1 || !saved->fChallengePath[0]))
        return false;
    return HoldsItsCards(*saved, game->header);
}
