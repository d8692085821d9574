/*
 * Holds one winnable-seed list per game id in gWinnableGames and converts lists to and from the
 * 'Wins' record, which is a 32-bit count followed by one 32-bit seed every 4 bytes, and from
 * default text. PutWins needs a codec of WinsRecordSize bytes; GetWins bounds what it reads by the
 * record's room and by kMaxWinnableSeeds.
 */
#include "engine/WinnableSeeds.h"

#include <cstdio>
#include <cstring>

#include "platform/WEXCodec.h"

WinnableList gWinnableGames[kWinnableListCount];

WinnableList *WinnableListOf(short gameId) {
    return gameId >= 0 && gameId < kWinnableListCount ? &gWinnableGames[gameId] : nullptr;
}

// Three seeds need 4 * (1 + 3) = 16 bytes.
size_t WinsRecordSize(const WinnableList &list) { return 4 * (1 + list.size()); }

void PutWins(WEXCodec &c, const WinnableList &list) {
    c.Put32(0, static_cast<uint32_t>(list.size()));
    for (size_t k = 0; k < list.size(); k++)
        c.Put32(4 * (k + 1), static_cast<uint32_t>(list[k]));
}

bool GetWins(const WEXCodec &c, WinnableList *list) {
    if (c.size() < 4)
        return false;
    const int32_t stored = c.GetS32(0);
    if (stored < 0)
        return false;
    size_t n = static_cast<size_t>(stored);
    // A 20-byte record claiming 9 seeds yields 20 / 4 - 1 = 4; the size check above keeps this
    // subtraction from underflowing.
    if (n > c.size() / 4 - 1)
        n = c.size() / 4 - 1;
    if (n > kMaxWinnableSeeds)
        n = kMaxWinnableSeeds;
    list->assign(n, 0);
    for (size_t k = 0; k < n; k++)
        (*list)[k] = c.GetS32(4 * (k + 1));
    return true;
}

WinnableList SeedsFromText(const char *text) {
    WinnableList list;
    int announced = 0;
    if (!text || std::sscanf(text, "%d", &announced) != 1)
        return list;
    if (announced > kMaxWinnableSeeds)
        announced = kMaxWinnableSeeds;
    const char *at = text;
    for (int k = 1; k <= announced; k++) {
        at = std::strchr(at, ' ');
        if (!at)
            break;
        at++;
        unsigned int seed = 0;
        if (std::sscanf(at, "%x", &seed) != 1)
            break;
        list.push_back(static_cast<int32_t>(seed));
    }
    return list;
}
