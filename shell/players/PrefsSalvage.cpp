#include "shell/players/PrefsSalvage.h"

#include <cstring>
#include <memory>
#include <set>
#include <utility>

#include "engine/CSavedGame.h"
#include "engine/CUndo.h"
#include "engine/WinnableSeeds.h"
#include "platform/WEXCodec.h"
#include "rendering/CBackgroundManager.h"
#include "shell/players/CPlayer.h"
#include "shell/players/PrefsData.h"

namespace {

const KeyFileRecordType kPrefType = KeyFileType("pref"), kWinsType = KeyFileType("Wins"),
                        kPlyrType = KeyFileType("plyr"), kSaveType = KeyFileType("save"),
                        kUndhType = KeyFileType("undh"), kUndmType = KeyFileType("undm");

class Salvager {
public:
    WEXKeyFile file;
    PrefsSalvage result;

    // The record's bytes, or none when it cannot be read.
    bool Read(KeyFileRecordType type, short id, std::vector<unsigned char> *bytes) {
        long size = 0;
        if (file.GetSize(type, id, &size) != 0)
            return false;
        bytes->resize(static_cast<size_t>(size));
        return file.Read(type, id, bytes->data()) == 0;
    }
    void Keep(KeyFileRecordType type, short id, std::vector<unsigned char> bytes) {
        if (kept.insert({type, id}).second)
            result.records.push_back({type, id, std::move(bytes)});
    }
    static WEXCodec Codec(const std::vector<unsigned char> &bytes) {
        return WEXCodec(static_cast<const void *>(bytes.data()), bytes.size());
    }

    void Prefs(PrefsData *prefs) {
        std::vector<unsigned char> bytes;
        if (!Read(kPrefType, 0, &bytes) || !prefs->Get(Codec(bytes)))
            return;
        Keep(kPrefType, 0, std::move(bytes));
        result.pref = true;
    }

    void WinnableLists() {
        for (short game = 0; game < kWinnableListCount; game++) {
            std::vector<unsigned char> bytes;
            WinnableList list;
            // Exactly the seeds it counts, as the program writes it.
            if (Read(kWinsType, game, &bytes) && GetWins(Codec(bytes), &list) &&
                bytes.size() == 4 * (1 + static_cast<size_t>(Codec(bytes).GetS32(0))))
                Keep(kWinsType, game, std::move(bytes));
        }
    }

    // Each list holds exactly the count in the 'pref' record.
    void Backgrounds(const PrefsData &prefs) {
        const std::pair<KeyFileRecordType, short> lists[] = {{KeyFileType("bgPt"), prefs.fPictureCount},
                                                             {KeyFileType("bgPP"), prefs.fPatternCount},
                                                             {KeyFileType("bgGr"), prefs.fGradientCount}};
        for (const auto &list : lists) {
            const KeyFileRecordType type = list.first;
            std::vector<unsigned char> bytes;
            if (Read(type, 0, &bytes) && list.second > 0 &&
                static_cast<size_t>(list.second) * kBGInfoSize == bytes.size())
                Keep(type, 0, std::move(bytes));
        }
    }

    void Players() {
        long count = 0;
        file.Count(kPlyrType, &count);
        for (long i = 0; i < count; i++) {
            short id = 0;
            std::vector<unsigned char> bytes;
            auto player = std::make_unique<CPlayer>();
            if (file.GetID(kPlyrType, i, &id) != 0 || !Read(kPlyrType, id, &bytes) ||
                !CPlayer::Sound(Codec(bytes), id) || !player->Get(Codec(bytes)))
                continue;
            // Two players of one name could never be told apart.
            if (!names.insert(player->fName).second)
                continue;
            Keep(kPlyrType, id, std::move(bytes));
            result.players.push_back(player->fName);
            SavedGame(player->fSaveKey);
            History(player->fUndoKey);
        }
    }

    void SavedGame(short key) {
        std::vector<unsigned char> bytes;
        auto game = std::make_unique<CSavedGame>();
        if (key != -1 && Read(kSaveType, key, &bytes) && game->Get(Codec(bytes)))
            Keep(kSaveType, key, std::move(bytes));
    }

    // The header and its moves go together or not at all.
    void History(short key) {
        std::vector<unsigned char> header, moves;
        if (key == -1 || !Read(kUndhType, key, &header) || !Read(kUndmType, key, &moves))
            return;
        if (!CUndoManager::StoredHistoryHolds(Codec(header), static_cast<long>(moves.size())))
            return;
        Keep(kUndhType, key, std::move(header));
        Keep(kUndmType, key, std::move(moves));
    }

private:
    std::set<std::pair<KeyFileRecordType, short>> kept;
    std::set<std::string> names;
};

}  // namespace

bool PrefsFileHoldsWhatSalvageFinds(WEXKeyFile &file, const char *path) {
    const PrefsSalvage salvage = SalvagePrefsFile(path);
    std::set<short> players;
    for (const SalvagedRecord &r : salvage.records) {
        long size = 0;
        if (file.GetSize(r.type, r.id, &size) != 0 || size != static_cast<long>(r.bytes.size()))
            return false;
        std::vector<unsigned char> bytes(r.bytes.size());
        if (file.Read(r.type, r.id, bytes.data()) != 0 || bytes != r.bytes)
            return false;
        if (r.type == kPlyrType)
            players.insert(r.id);
    }
    long count = 0;
    file.Count(kPlyrType, &count);
    for (long i = 0; i < count; i++) {
        short id = 0;
        if (file.GetID(kPlyrType, i, &id) != 0 || players.count(id) == 0)
            return false;
    }
    return true;
}

PrefsSalvage SalvagePrefsFile(const char *path) {
    Salvager s;
    if (s.file.OpenForSalvage(path) != 0)
        return {};
    auto prefs = std::make_unique<PrefsData>();
    s.Prefs(prefs.get());
    s.WinnableLists();
    if (s.result.pref)
        s.Backgrounds(*prefs);
    s.Players();
    return std::move(s.result);
}
