#include "shell/players/Players.h"

#include <glib.h>

#include <cstring>
#include <memory>

#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXCodec.h"
#include "platform/WEXDebug.h"
#include "platform/WEXResources.h"
#include "rendering/TableState.h"
#include "rendering/ZAVServices.h"
#include "shell/players/Preferences.h"
#include "shell/questions/Questions.h"
#include "shell/sound/ZAVSound.h"
#include "shell/questions/TextIds.h"

CPlayer gPlayers[kMaxPlayers];
CPlayer *gPlayer = nullptr;
short gNumPlayers = 0;
short gCurrentPlayer = 0;

namespace {

const KeyFileRecordType kPlyrType = KeyFileType("plyr");
const KeyFileRecordType kSaveType = KeyFileType("save");
const KeyFileRecordType kUndhType = KeyFileType("undh");
const KeyFileRecordType kUndmType = KeyFileType("undm");

void SetCurrent(short slot) {
    gCurrentPlayer = slot;
    gPlayer = &gPlayers[slot];
}

void LoadPlayers(bool recovered);

// A player record found damaged as the players load, after start-up judged
// the file sound: the file is recovered as a damaged one found at start-up
// (that player mended or left out, the others kept) and the players load
// again. A record still damaged then stays out of play.
bool RecoveredFromDamage(bool recovered) {
    if (recovered)
        return false;
    RecoverDamagedPrefsFile();
    gNumPlayers = CountPlayerRecords();
    LoadPlayers(true);
    return true;
}

// A slot below `slots` holds a player of this name.
bool FindNamedBefore(const char *name, short slots) {
    for (short i = 0; i < slots; i++)
        if (std::strcmp(gPlayers[i].fName, name) == 0)
            return true;
    return false;
}

}  // namespace

short FindPlayerIndex(const char *name) {
    for (short i = 0; i < gNumPlayers; i++)
        if (std::strcmp(gPlayers[i].fName, name) == 0)
            return i;
    VDebugStr("Couldn't find a player with that name");
    return -1;
}

unsigned char DoesPlayerExist(const char *name) {
    for (short i = 0; i < gNumPlayers; i++)
        if (std::strcmp(gPlayers[i].fName, name) == 0)
            return 1;
    return 0;
}

void AddOnePlayer(const char *given, unsigned char greet) {
    if (gNumPlayers >= kMaxPlayers)
        return;
    char name[22] = "";
    if (given && given[0])
        g_strlcpy(name, given, sizeof name);
    else
        GetPlayerName(name, gNumPlayers == 0 ? 1 : 0);
    if (name[0] && DoesPlayerExist(name)) {
        DoMyError(3);
        name[0] = 0;
    }
    if (!name[0])
        return;

    gCrazyWeaselEasterEggOn = std::strcmp(name, "Dovudu") == 0;
    if (gPlayer)
        gPlayer->SaveToPrefs();
    else
        VDebugStr("gPlayer is nil in AddOnePlayer");
    SetCurrent(gNumPlayers);
    gNumPlayers++;
    gPlayer->IPlayer(name);
    gServices().FixPlayerMenu();
    delete gGame;
    gGame = nullptr;
    gGameStarted = 0;
    gUndoManager.IUndoManager();
    gPlayer->SaveToPrefs();
    gPlayer->UsePrefs();
    if (greet == 1)
        SayHello();
}

void ChangeCurrentPlayer(const char *given, unsigned char saveOld) {
    // The name may be a slot's own field, which the save below rewrites.
    char name[22];
    g_strlcpy(name, given, sizeof name);
    const short slot = FindPlayerIndex(name);
    if (slot < 0)
        return;  // the current player stays
    if (saveOld == 1 && gPlayer)
        gPlayer->SaveToPrefs();
    SetCurrent(slot);
    gServices().FixPlayerMenu();
    gPlayer->UsePrefs();
    // A player without a game in progress gets a fresh deal, not an empty table.
    const bool resume = gSavedGame.HasGame();
    if (!resume)
        gGameChoice = kKlondikeId;
    SayHello();
    gServices().StartAGame(resume ? 1 : 0, 0);
    gServices().FixGameMenu();
}

void DeleteCurrentPlayer() {
    if (!gPlayer || !AreYouSureDeletePlayer(text_id::kDeletePlayerQuestion))
        return;
    CPlayer &p = *gPlayer;
    if (gDatabaseFile.Delete(kSaveType, p.fSaveKey) != 0)
        VDebugStr("Problem deleting player's saved game");
    if (gDatabaseFile.Delete(kUndhType, p.fUndoKey) != 0)
        VDebugStr("Problem deleting player's undo information");
    gDatabaseFile.Delete(kUndmType, p.fUndoKey);  // nothing reads it without its header
    if (gDatabaseFile.Delete(kPlyrType, p.fPlyrKey) != 0)
        VDebugStr("Problem deleting player's preferences");

    // The players after it move up, keeping the order the next run loads.
    for (short i = gCurrentPlayer; i + 1 < gNumPlayers; i++)
        gPlayers[i] = gPlayers[i + 1];
    gNumPlayers--;
    if (gPrefsData)
        gPrefsData->fNumPlayers = gNumPlayers;
    gCurrentPlayer = 0;
    gGameStarted = 0;
    // The old record must not be saved again under any name.
    gPlayer = nullptr;
    if (gNumPlayers > 0) {
        SetUpPlayersMenu();
        ChangeCurrentPlayer(gPlayers[0].fName, 0);
        return;
    }
    delete gGame;
    gGame = nullptr;
    AddOnePlayer("", 1);
    if (!gSavedGame.HasGame()) {
        gGameChoice = kKlondikeId;
        gServices().FixGameMenu();
    }
    gServices().StartAGame(0, 0);
}

void LoadAllPlayers() { LoadPlayers(false); }

namespace {

void LoadPlayers(bool recovered) {
    long count = 0;
    short status = gDatabaseFile.Count(kPlyrType, &count);
    if (status != 0)
        count = 0;
    if (count != gNumPlayers)
        VDebugStr("Assertion failed. result was %d", status);
    // The table holds ten; further records stay in the file untouched.
    if (count > kMaxPlayers)
        count = kMaxPlayers;
    short loaded = 0;
    for (long i = 0; i < count; i++) {
        short id = 0;
        status = gDatabaseFile.GetID(kPlyrType, i, &id);
        if (status != 0) {
            VDebugStr("Error #%d in LoadAllPlayers", status);
            continue;
        }
        long size = 0;
        if (gDatabaseFile.GetSize(kPlyrType, id, &size) != 0) {
            if (RecoveredFromDamage(recovered))
                return;
            continue;
        }
        void *bytes = nullptr;
        status = gDatabaseFile.ReadAlloc(kPlyrType, id, &bytes);
        std::unique_ptr<unsigned char[]> owned(static_cast<unsigned char *>(bytes));
        if (status != 0) {
            VDebugStr("Error #%d in LoadAllPlayers", status);
            continue;
        }
        // Checked as the salvage checks it, size and all: start-up has
        // replaced a file holding such a record, so one here is new damage.
        const WEXCodec record(static_cast<const void *>(owned.get()), static_cast<size_t>(size));
        CPlayer &p = gPlayers[loaded];
        if (!CPlayer::Sound(record, id) || !p.Get(record) || FindNamedBefore(p.fName, loaded)) {
            if (RecoveredFromDamage(recovered))
                return;
            continue;
        }
        // Saved again under the id it was read from, whatever the record says.
        p.fPlyrKey = id;
        loaded++;
    }
    gNumPlayers = loaded;
}

}  // namespace

void SetUpPlayersMenu() {
    short slot = 0;
    if (gPrefsData)
        for (short i = 0; i < gNumPlayers; i++)
            if (std::strcmp(gPlayers[i].fName, gPrefsData->fPlayerName) == 0) {
                slot = i;
                break;
            }
    if (gNumPlayers == 0)
        return;
    SetCurrent(slot);
    gPlayer->UsePrefs();
    gServices().FixPlayerMenu();
}

void SetUpPlayers() {
    gNumPlayers = gPrefsData ? gPrefsData->fNumPlayers : 0;
    short records = CountPlayerRecords();
    if (records != gNumPlayers) {
        VDebugStr("Prefs file says there are %d players but there are %d 'plyr' resources.", gNumPlayers, records);
        gNumPlayers = records;
    }
    if (gNumPlayers > 0) {
        LoadAllPlayers();
        SetUpPlayersMenu();
    }
    // The first player is asked for (the dialog always ends with a name).
    if (gNumPlayers == 0)
        AddOnePlayer("", 0);
}
