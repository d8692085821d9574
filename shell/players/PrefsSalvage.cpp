#include "shell/players/PrefsSalvage.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "engine/CSavedGame.h"
#include "engine/CUndo.h"
#include "engine/WinnableSeeds.h"
#include "games/GameTable.h"
#include "games/SavedDeal.h"
#include "platform/WEXCodec.h"
#include "rendering/CBackgroundManager.h"
#include "shell/players/CPlayer.h"
#include "shell/players/PrefsData.h"
#include "shell/players/PrefsFile.h"

namespace {

const KeyFileRecordType kPrefType = KeyFileType("pref"), kWinsType = KeyFileType("Wins"),
                        kPlyrType = KeyFileType("plyr"), kSaveType = KeyFileType("save"),
                        kUndhType = KeyFileType("undh"), kUndmType = KeyFileType("undm");
// Where a 'plyr' record names its saved game and its undo history.
constexpr size_t kSaveKeyAt = player_layout::kKeys + 2, kUndoKeyAt = player_layout::kKeys + 4;

class Salvager {
public:
    WEXKeyFile file;
    PrefsSalvage result;

    using Bytes = std::vector<unsigned char>;

    // The entries of the key in the order they are tried: where there are
    // several (damage), the likeliest to hold the record first.
    std::vector<long> Candidates(KeyFileRecordType type, short id) { return file.EntriesLikeliestFirst(type, id); }
    bool Read(KeyFileRecordType type, short id, long which, Bytes *bytes) {
        long size = 0;
        if (file.GetEntrySize(type, id, which, &size) != 0)
            return false;
        bytes->resize(static_cast<size_t>(size));
        return file.ReadEntry(type, id, which, bytes->data()) == 0;
    }
    // The first record of these entries of the key that passes the check,
    // into bytes.
    template <class Check>
    bool FirstOf(const std::vector<long> &entries, KeyFileRecordType type, short id, Bytes *bytes, Check check) {
        for (long which : entries)
            if (Read(type, id, which, bytes) && check(*bytes))
                return true;
        return false;
    }
    template <class Check>
    bool First(KeyFileRecordType type, short id, Bytes *bytes, Check check) {
        return FirstOf(Candidates(type, id), type, id, bytes, check);
    }
    void Keep(KeyFileRecordType type, short id, Bytes bytes) {
        if (kept.insert({type, id}).second)
            result.records.push_back({type, id, std::move(bytes)});
    }
    static WEXCodec Codec(const Bytes &bytes) {
        return WEXCodec(static_cast<const void *>(bytes.data()), bytes.size());
    }

    void Prefs(PrefsData *prefs) {
        Bytes bytes;
        if (!First(kPrefType, 0, &bytes, [prefs](const Bytes &b) { return prefs->Get(Codec(b)); }))
            return;
        Keep(kPrefType, 0, std::move(bytes));
        result.pref = true;
        current = prefs->fPlayerName;
    }

    void WinnableLists() {
        // Exactly the seeds it counts, as the program writes it.
        auto whole = [](const Bytes &b) {
            WinnableList list;
            return GetWins(Codec(b), &list) && b.size() == 4 * (1 + static_cast<size_t>(Codec(b).GetS32(0)));
        };
        for (short game = 0; game < kWinnableListCount; game++) {
            // A list starts as its game's default one and only grows: one
            // shorter is none the program wrote, taken only when no other is.
            const size_t least = DefaultSeeds(game).size();
            auto grown = [&whole, least](const Bytes &b) {
                return whole(b) && static_cast<size_t>(Codec(b).GetS32(0)) >= least;
            };
            Bytes bytes;
            if (First(kWinsType, game, &bytes, grown) || First(kWinsType, game, &bytes, whole))
                Keep(kWinsType, game, std::move(bytes));
        }
    }

    // Each list holds exactly the count in the 'pref' record.
    void Backgrounds(const PrefsData &prefs) {
        const std::pair<KeyFileRecordType, short> lists[] = {{KeyFileType("bgPt"), prefs.fPictureCount},
                                                             {KeyFileType("bgPP"), prefs.fPatternCount},
                                                             {KeyFileType("bgGr"), prefs.fGradientCount}};
        for (const auto &list : lists) {
            const short count = list.second;
            Bytes bytes;
            if (First(list.first, 0, &bytes, [count](const Bytes &b) {
                    return count > 0 && static_cast<size_t>(count) * kBGInfoSize == b.size();
                }))
                Keep(list.first, 0, std::move(bytes));
        }
    }

    struct Player {
        short id;
        Bytes bytes;
        std::string name;
        bool mended;
        std::string stored;  // the name its record held, as the loader reads it
    };

    static std::string StoredName(const Bytes &record) {
        char name[sizeof CPlayer::fName] = {};
        Codec(record).GetBytes(player_layout::kName, name, sizeof name - 1);
        return name;
    }

    // True when the entry holds another player's record, byte for byte but
    // for its key: that player's copy, not a player of its own.
    bool CopiesAnotherPlayer(short id, long which, const std::vector<short> &ids) {
        Bytes bytes, other;
        if (!Read(kPlyrType, id, which, &bytes) || bytes.size() != CPlayer::kRecordSize)
            return false;
        constexpr size_t kAfterKey = player_layout::kKeys + 2;
        for (short otherId : ids) {
            const long entries = otherId == id ? 0 : file.CountEntries(kPlyrType, otherId);
            for (long w = 0; w < entries; w++) {
                // A copy has the same name: the whole record is read only then.
                char name[sizeof CPlayer::fName];
                if (file.ReadEntryPart(kPlyrType, otherId, w, player_layout::kName, sizeof name, name) != 0 ||
                    std::memcmp(name, &bytes[player_layout::kName], sizeof name) != 0)
                    continue;
                if (Read(kPlyrType, otherId, w, &other) && other.size() == bytes.size() &&
                    std::equal(other.begin() + kAfterKey, other.end(), bytes.begin() + kAfterKey))
                    return true;
            }
        }
        return false;
    }

    // The entries of a player's key, likeliest first: its own, and then
    // those that copy another player's record.
    std::vector<std::vector<long>> PlayerEntries(short id, const std::vector<short> &ids) {
        std::vector<long> own = Candidates(kPlyrType, id);
        if (own.size() < 2)
            return {own};
        const auto copies = std::stable_partition(own.begin(), own.end(),
                                                  [&](long which) { return !CopiesAnotherPlayer(id, which, ids); });
        std::vector<long> copied(copies, own.end());
        own.erase(copies, own.end());
        return {own, copied};
    }

    // The players' ids, each once (a damaged table may list one more than
    // once), in record order. The program holds ten players: of more, the
    // current one comes first, found by the name its record holds.
    std::vector<short> PlayerIds() {
        long count = 0;
        file.Count(kPlyrType, &count);
        std::vector<short> ids;
        std::set<short> seen;
        for (long i = 0; i < count; i++) {
            short id = 0;
            if (file.GetID(kPlyrType, i, &id) == 0 && seen.insert(id).second)
                ids.push_back(id);
        }
        if (ids.size() <= static_cast<size_t>(PrefsData::kMaxPlayers) || current.empty())
            return ids;
        auto isCurrent = [this](short id) {
            for (long which : Candidates(kPlyrType, id)) {
                char name[sizeof CPlayer::fName + 1] = {};
                if (file.ReadEntryPart(kPlyrType, id, which, player_layout::kName, sizeof CPlayer::fName, name) == 0 &&
                    current == name)
                    return true;
            }
            return false;
        };
        std::stable_partition(ids.begin(), ids.end(), isCurrent);
        return ids;
    }

    // Each player's record, sound or mended, with its saved game and undo
    // history: ten at most. Of players of one name, the first sound one
    // keeps it (else the first), and each other is given a name of its own
    // and counts as mended.
    void Players() {
        std::vector<Player> found;
        const std::vector<short> ids = PlayerIds();
        for (short id : ids) {
            if (found.size() == static_cast<size_t>(PrefsData::kMaxPlayers))
                break;
            Bytes bytes;
            std::string stored;
            bool sound = false, taken = false;
            for (const std::vector<long> &entries : PlayerEntries(id, ids)) {
                sound = FirstOf(entries, kPlyrType, id, &bytes,
                                [id](const Bytes &b) { return CPlayer::Sound(Codec(b), id); });
                taken = sound || FirstOf(entries, kPlyrType, id, &bytes, [id, &stored](Bytes &b) {
                            const std::string before = b.size() == CPlayer::kRecordSize ? StoredName(b) : "";
                            WEXCodec record(b.data(), b.size());
                            if (!CPlayer::Mend(record, id, DefaultPlayerName()) || !CPlayer::Sound(Codec(b), id))
                                return false;
                            stored = before;
                            return true;
                        });
                if (taken)
                    break;
            }
            if (!taken)
                continue;
            if (sound)
                stored = StoredName(bytes);
            auto player = std::make_unique<CPlayer>();
            player->Get(Codec(bytes));
            found.push_back({id, std::move(bytes), player->fName, !sound, stored});
        }
        GiveEachANameOfItsOwn(&found);
        FollowCurrentPlayer(found);
        // Every key a player names, taken or not: a new key is none of them.
        std::set<short> named;
        for (const Player &p : found)
            for (size_t at : {kSaveKeyAt, kUndoKeyAt})
                named.insert(Codec(p.bytes).GetS16(at));
        std::set<short> saves, histories;
        for (Player &p : found) {
            // A deal in play or a history that a player before this one
            // names would be overwritten by either: this one gets a copy.
            const short save = Codec(p.bytes).GetS16(kSaveKeyAt), undo = Codec(p.bytes).GetS16(kUndoKeyAt);
            const short saveAs = OwnKey(save, &saves, named, kSaveType, kSaveType);
            const short undoAs = OwnKey(undo, &histories, named, kUndhType, kUndmType);
            if (saveAs != save || undoAs != undo) {
                WEXCodec record(p.bytes.data(), p.bytes.size());
                record.Put16(kSaveKeyAt, static_cast<uint16_t>(saveAs));
                record.Put16(kUndoKeyAt, static_cast<uint16_t>(undoAs));
                p.mended = true;
            }
            Keep(kPlyrType, p.id, p.bytes);
            result.players.push_back(p.name);
            if (p.mended)
                result.mended.push_back(p.name);
            History(undo, undoAs, SavedGame(save, saveAs));
            if (Dropped(kSaveType, save, saveAs) || Dropped(kUndhType, undo, undoAs) ||
                Dropped(kUndmType, undo, undoAs))
                result.lost.push_back(p.name);
        }
    }

    // The file holds a record of key that nothing is carried for under
    // keepAs: one the loader would refuse too, or one whose table entry
    // gives no record (its size, or where it lies, is none a record has).
    bool Dropped(KeyFileRecordType type, short key, short keepAs) {
        return key != -1 && (file.CountEntries(type, key) > 0 || file.LeftOut(type, key)) &&
               (keepAs == -1 || kept.count({type, keepAs}) == 0);
    }

    static void GiveEachANameOfItsOwn(std::vector<Player> *players) {
        std::map<std::string, const Player *> keeps;
        for (const Player &p : *players) {
            const Player *&keeper = keeps[p.name];
            if (!keeper || (keeper->mended && !p.mended))
                keeper = &p;
        }
        std::set<std::string> taken;
        for (const auto &k : keeps)
            taken.insert(k.first);
        for (Player &p : *players) {
            if (keeps[p.name] == &p)
                continue;
            char name[sizeof CPlayer::fName] = {};
            int n = 2;
            do
                NumberName(name, p.name.c_str(), n++);
            while (!taken.insert(name).second);
            WEXCodec(p.bytes.data(), p.bytes.size()).PutBytes(player_layout::kName, name, sizeof name);
            p.name = name;
            p.mended = true;
        }
    }

    // The current player is the first whose record held the name the 'pref'
    // record gives, as the loader finds him: when his name was mended, the
    // 'pref' record gives the mended one.
    void FollowCurrentPlayer(const std::vector<Player> &players) {
        const auto p =
            std::find_if(players.begin(), players.end(), [this](const Player &q) { return q.stored == current; });
        if (p == players.end() || p->name == current)
            return;
        char name[sizeof PrefsData::fPlayerName] = {};
        std::memcpy(name, p->name.c_str(), std::min(p->name.size(), sizeof name - 1));
        for (SalvagedRecord &r : result.records)
            if (r.type == kPrefType)
                WEXCodec(r.bytes.data(), r.bytes.size()).PutBytes(PrefsData::kPlayerNameAt, name, sizeof name);
        result.currentWas = current;
        result.currentNow = name;
    }

    // key, when no player before took it, and otherwise a key that no
    // player names and no entry of either type has (-1 when none is left).
    short OwnKey(short key, std::set<short> *taken, std::set<short> &named, KeyFileRecordType type,
                 KeyFileRecordType also) {
        if (key == -1 || taken->insert(key).second)
            return key;
        for (short k = 0; k < 0x7FFF; k++) {
            if (named.count(k) == 0 && file.CountEntries(type, k) == 0 && file.CountEntries(also, k) == 0) {
                named.insert(k);
                taken->insert(k);
                return k;
            }
        }
        return -1;
    }

    // The saved game of key, kept under keepAs: its game id, or -1 when
    // none is kept.
    short SavedGame(short key, short keepAs) {
        Bytes bytes;
        if (key == -1 || keepAs == -1 ||
            !First(kSaveType, key, &bytes, [](const Bytes &b) { return SavedGameUsable(Codec(b)); }))
            return -1;
        auto game = std::make_unique<CSavedGame>();
        game->Get(Codec(bytes));
        Keep(kSaveType, keepAs, std::move(bytes));
        return game->fGameID;
    }

    // The header and its moves go together or not at all, kept under keepAs:
    // a history of the deal in play of that game id (-1: of any game).
    void History(short key, short keepAs, short game) {
        if (key == -1 || keepAs == -1)
            return;
        Bytes header, moves;
        // Of histories that hold, first one whose moves begin as the program
        // writes them: any bytes pass as the unused first record.
        for (bool asWritten : {true, false}) {
            for (long h : Candidates(kUndhType, key)) {
                for (long m : Candidates(kUndmType, key)) {
                    if (Read(kUndhType, key, h, &header) && Read(kUndmType, key, m, &moves) &&
                        CUndoManager::StoredHistoryHolds(Codec(header), Codec(moves), PilesOfGame(game)) &&
                        (!asWritten || CUndoManager::FirstRecordAsWritten(Codec(moves)))) {
                        Keep(kUndhType, keepAs, std::move(header));
                        Keep(kUndmType, keepAs, std::move(moves));
                        return;
                    }
                }
            }
        }
    }

private:
    std::set<std::pair<KeyFileRecordType, short>> kept;
    std::string current;  // the name the 'pref' record gives the current player
};

}  // namespace

bool PrefsFileHoldsWhatSalvageFinds(WEXKeyFile &file, const char *path) {
    const PrefsSalvage salvage = SalvagePrefsFile(path);
    if (!salvage.lost.empty())
        return false;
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
    LimitToPrefsRecords(s.file);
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
