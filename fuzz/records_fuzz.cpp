// Feeds arbitrary bytes to the loaders of the stored records: the 'pref',
// 'Wins', 'plyr' and 'save' records. The first byte picks the kind and
// whether the rest is fitted to the record's own size (most damaged files
// keep their sizes). Nothing may crash or read out of bounds; a record that
// loads must come back inside its ranges, and writing it and loading it
// again must give the same bytes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/CSavedGame.h"
#include "fuzz/FuzzCheck.h"
#include "engine/WinnableSeeds.h"
#include "platform/WEXCodec.h"
#include "rendering/TableState.h"
#include "shell/players/CPlayer.h"
#include "shell/players/PrefsData.h"

namespace {

using Bytes = std::vector<unsigned char>;

template <size_t N>
bool Ends(const char (&text)[N]) {
    return std::memchr(text, 0, N) != nullptr;
}

template <class Record>
Bytes Put(const Record &r) {
    Bytes b(Record::kRecordSize);
    WEXCodec c(b.data(), b.size());
    r.Put(c);
    CHECK(c.ok());
    return b;
}

// A loaded record written again loads as the same record.
template <class Record>
void CheckStable(const Record &r) {
    const Bytes once = Put(r);
    Record again;
    CHECK(again.Get(WEXCodec(static_cast<const void *>(once.data()), once.size())));
    CHECK(Put(again) == once);
}

void Prefs(const WEXCodec &c) {
    PrefsData p;
    if (!p.Get(c))
        return;
    CHECK(p.fWindowSize >= 0 && p.fWindowSize <= 7);
    CHECK(p.fGameID >= 0 && p.fGameID < kGameCount);
    CHECK(p.fNumPlayers >= 0 && p.fNumPlayers <= 10);
    CHECK(p.fSaveCounter >= 0 && p.fSaveCounter <= 9);
    CHECK(p.fNumBackgroundPaths >= 0 && p.fNumBackgroundPaths <= 200);
    CHECK(Ends(p.fPlayerName));
    for (auto &path : p.fBackgroundPaths)
        CHECK(Ends(path));
    CheckStable(p);
}

void Wins(const WEXCodec &c) {
    WinnableList list;
    if (!GetWins(c, &list))
        return;
    CHECK(list.size() <= kMaxWinnableSeeds);
    CHECK(WinsRecordSize(list) <= c.size());
    Bytes b(WinsRecordSize(list));
    WEXCodec w(b.data(), b.size());
    PutWins(w, list);
    WinnableList again;
    CHECK(GetWins(WEXCodec(static_cast<const void *>(b.data()), b.size()), &again));
    CHECK(again == list);
}

void Player(const WEXCodec &c) {
    static CPlayer p;
    if (!p.Get(c))
        return;
    CHECK(p.fNumSongs >= 0 && p.fNumSongs <= kMaxSongs);
    CHECK(p.fNumPlayOrder >= 0 && p.fNumPlayOrder <= kMaxSongs);
    for (short song : p.fPlayOrder)
        CHECK(song == -1 || (song >= 0 && song < p.fNumSongs));
    CHECK(Ends(p.fName) && Ends(p.fBackgroundName) && Ends(p.fCompareName) && Ends(p.fMidiCmdLine));
    for (auto &song : p.fSongs)
        CHECK(Ends(song));
    CheckStable(p);
}

void Save(const WEXCodec &c) {
    static CSavedGame s;
    s.ISavedGame();
    if (!s.Get(c))
        return;
    CHECK(Ends(s.fGameName) && Ends(s.fChallengePath));
    CHECK(!s.HasGame() || (s.fGameID >= 0 && s.fGameID < kGameCount));
    const Bytes once = Put(s);
    static CSavedGame again;
    CHECK(again.Get(WEXCodec(static_cast<const void *>(once.data()), once.size())));
    CHECK(Put(again) == once);
}

}  // namespace

// The file side of the saved game is not fuzzed here: only the record.
void CSavedGame::Load(SavedGameJudge) {}
void CSavedGame::WriteFile() {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1)
        return 0;
    const int kind = data[0] & 3;
    const bool fitted = (data[0] & 4) != 0;
    Bytes bytes(data + 1, data + size);
    if (fitted) {
        const size_t sizes[] = {PrefsData::kRecordSize, 0, CPlayer::kRecordSize, CSavedGame::kRecordSize};
        if (sizes[kind])
            bytes.resize(sizes[kind], 0);
    }
    const WEXCodec c(static_cast<const void *>(bytes.data()), bytes.size());
    switch (kind) {
    case 0: Prefs(c); break;
    case 1: Wins(c); break;
    case 2: Player(c); break;
    default: Save(c); break;
    }
    return 0;
}
