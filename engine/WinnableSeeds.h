// The lists of deal seeds known to be winnable, one per game id. The
// preferences code loads and saves them as the 'Wins' records; the game
// appends the seeds of the player's own wins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rendering/TableState.h"

class WEXCodec;

constexpr int kMaxWinnableSeeds = 300;
constexpr short kWinnableListCount = kGameCount;  // one per game id

using WinnableList = std::vector<int32_t>;

extern WinnableList gWinnableGames[kWinnableListCount];

// The list of a game id, or null outside 0..kGameCount - 1.
WinnableList *WinnableListOf(short gameId);

// The 'Wins' record: the count, then the seeds, each a 32-bit value.
size_t WinsRecordSize(const WinnableList &list);
void PutWins(WEXCodec &codec, const WinnableList &list);
// False when the record holds no usable count (shorter than one value, or a
// negative count); otherwise the count is cut to the values the record
// holds and to kMaxWinnableSeeds.
bool GetWins(const WEXCodec &codec, WinnableList *list);

// A list from its default text: the decimal count, then the seeds in
// hexadecimal, each after a single space. A seed that does not read ends
// the list; the count read is cut to 0..kMaxWinnableSeeds.
WinnableList SeedsFromText(const char *text);
