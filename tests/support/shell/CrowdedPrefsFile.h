// A preferences file with more players than the program ever holds, every
// record within its limits: what a test or benchmark of such a file starts
// from.
#pragma once

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/WEXCodec.h"
#include "platform/WEXKeyFile.h"
#include "shell/players/CPlayer.h"
#include "shell/players/PrefsData.h"
#include "tests/support/KeyFileBytes.h"

// Writes at path the file's own records but its players and their deals,
// and n players "Player 1" to "Player n" under ids 1 to n, made from its
// first player's record; the 'pref' record counts them and names player
// `current` the current one. The players are made one at a time, so the
// writer's memory stays that of one record whatever n is.
inline void WritePlayersFile(const std::string &path, const Bytes &file, int n, int current) {
    const int plyr = KeyFileType("plyr"), pref = KeyFileType("pref");
    std::vector<KeyRecord> records;
    Bytes first;
    for (KeyRecord &r : RecordsOf(file)) {
        if (r.type == plyr && first.empty())
            first = r.bytes;
        if (r.type == pref) {
            PrefsData prefs;
            prefs.Get(WEXCodec(static_cast<const void *>(r.bytes.data()), r.bytes.size()));
            prefs.fNumPlayers = static_cast<short>(n);
            snprintf(prefs.fPlayerName, sizeof prefs.fPlayerName, "Player %d", current);
            WEXCodec c(r.bytes.data(), r.bytes.size());
            prefs.Put(c);
        }
        if (r.type != plyr && r.type != KeyFileType("save") && r.type != KeyFileType("undh") &&
            r.type != KeyFileType("undm"))
            records.push_back(std::move(r));
    }
    for (int i = 1; i <= n; i++)
        records.push_back({plyr, static_cast<short>(i), {}});
    std::sort(records.begin(), records.end(),
              [](const KeyRecord &a, const KeyRecord &b) { return KeyBefore(a.type, a.id, b.type, b.id); });
    std::vector<size_t> sizes;
    for (const KeyRecord &r : records)
        sizes.push_back(r.type == plyr ? CPlayer::kRecordSize : r.bytes.size());

    auto player = std::make_unique<CPlayer>();
    player->Get(WEXCodec(static_cast<const void *>(first.data()), first.size()));
    player->fSaveKey = player->fUndoKey = -1;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    LayOutKeyFile(
        records, sizes,
        [&](size_t i) {
            if (records[i].type != plyr)
                return records[i].bytes;
            player->fPlyrKey = records[i].id;
            snprintf(player->fName, sizeof player->fName, "Player %d", records[i].id);
            Bytes bytes(CPlayer::kRecordSize);
            WEXCodec c(bytes.data(), bytes.size());
            player->Put(c);
            return bytes;
        },
        [&out](const unsigned char *bytes, size_t count) {
            out.write(reinterpret_cast<const char *>(bytes), static_cast<std::streamsize>(count));
        });
}
