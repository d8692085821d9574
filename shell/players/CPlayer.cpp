#include "shell/players/CPlayer.h"

#include <glib.h>

#include <cstring>
#include <ctime>

#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/CTimer.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "games/GameTable.h"
#include "games/SavedDeal.h"
#include "platform/Saturating.h"
#include "platform/WEXApp.h"
#include "platform/WEXCodec.h"
#include "platform/WEXDebug.h"
#include "platform/WEXResources.h"
#include "rendering/CBackgroundManager.h"
#include "rendering/CardsOffView.h"
#include "rendering/OffscreenViews.h"
#include "rendering/TableState.h"
#include "rendering/ZAVServices.h"
#include "shell/players/PlayerMusic.h"
#include "shell/players/PlayerOptions.h"
#include "shell/players/PrefsFile.h"
#include "shell/questions/TextIds.h"

const char *DefaultPlayerName() {
    char *text = nullptr;
    return GetStringResource(text_id::kDefaultPlayerName, &text) && text && text[0] ? text : "Player";
}

namespace {

const KeyFileRecordType kPlyrType = KeyFileType("plyr");

// Players are loaded in the order of their record ids, and the Players menu
// lists them in that order: a new player's id follows every other player's,
// so the menu keeps the order the players were made in from run to run.
short NewPlayerKey() {
    long count = 0;
    if (gDatabaseFile.Count(kPlyrType, &count) != 0)
        return -1;  // no file to keep it in
    short last = -1;
    if (count > 0 && gDatabaseFile.GetID(kPlyrType, count - 1, &last) != 0)
        return -1;
    return last < 0x7FFE ? static_cast<short>(last + 1) : FindUnusedKey(kPlyrType);
}

// Each byte option of the record and the global the program reads.
struct ByteOption {
    short CPlayer::*field;
    unsigned char *global;
};
const ByteOption kByteOptions[] = {
    {&CPlayer::fSoundOn, &gSoundOn},
    {&CPlayer::fMusicOn, &gMusicOn},
    {&CPlayer::fShowQuickHelp, &gShowQuickHelp},
    {&CPlayer::fLeftHanded, &gLeftHanded},
    {&CPlayer::fWinnableGamesOn, &gWinnableGamesOn},
    {&CPlayer::fFlyingCardsOn, &gFlyingCardsOn},
    {&CPlayer::fAutoPlayUpOn, &gAutoPlayUpOn},
    {&CPlayer::fShowStatsAfterGame, &gShowStatsAfterGame},
    {&CPlayer::fShowScore, &gShowScore},
    {&CPlayer::fShowPlayableCards, &gShowPlayableCards},
    {&CPlayer::fAskIfTheyWantToGiveUp, &gAskIfTheyWantToGiveUp},
    {&CPlayer::fPlayRandomGames, &gPlayRandomGames},
    {&CPlayer::fUseWeaselVoice, &gUseWeaselVoice},
};

// The saved game and the undo history are this player's records.
void LinkRecords(CPlayer &p) {
    gSavedGame.SetPlayer(&gDatabaseFile, &p.fSaveKey);
    gUndoManager.SetPlayer(&gDatabaseFile, &p.fUndoKey, &p.fDealUndos);
}

}  // namespace

void LoadPlayerOptions(const CPlayer &p) {
    // Only an exact 1 turns an option on.
    for (const ByteOption &o : kByteOptions)
        *o.global = p.*o.field == 1 ? 1 : 0;
    gMusicFollowsFocus = p.fMusicFollowsFocus;
    gUseExtMIDIPlayer = p.fUseExtMIDIPlayer;
}

void StorePlayerOptions(CPlayer *p) {
    for (const ByteOption &o : kByteOptions)
        p->*o.field = *o.global ? 1 : 0;
    p->fMusicFollowsFocus = static_cast<short>(gMusicFollowsFocus);
    p->fUseExtMIDIPlayer = static_cast<short>(gUseExtMIDIPlayer);
    g_strlcpy(p->fMidiCmdLine, gMidiCmdLine, sizeof p->fMidiCmdLine);
}

void CPlayer::IPlayer(const char *name) {
    // A slot may hold an earlier player's bytes: start from nothing.
    *this = CPlayer();
    fPlyrKey = fSaveKey = fUndoKey = -1;
    g_strlcpy(fName, name ? name : "", sizeof fName);
    fSoundOn = fMusicOn = fShowQuickHelp = 1;
    fFlyingCardsOn = 1;
    fBackgroundType = 4;
    g_strlcpy(fBackgroundName, "Random Any Type", sizeof fBackgroundName);
    fAutoPlayUpOn = fShowStatsAfterGame = fShowScore = fShowPlayableCards = fAskIfTheyWantToGiveUp = 1;
    fUseWeaselVoice = 1;
    fMusicVolume = 180;
    fMusicFollowsFocus = 1;
    for (short &song : fPlayOrder)
        song = -1;
    LoadPlayerOptions(*this);
    gMidiCmdLine[0] = 0;
    g_strlcpy(fCompareName, "Comparison Player", sizeof fCompareName);
    gPlayerMusic().FillSongList(*this);
}

void CPlayer::UsePrefs() {
    LoadPlayerOptions(*this);
    g_strlcpy(gMidiCmdLine, fMidiCmdLine, sizeof gMidiCmdLine);
    gPlayerMusic().UseMusicOptions(*this);
    if (gBackgroundOffView) {
        gRandomBGIsValid = 0;
        gBackgroundOffView->DoDraw();
    }
    LinkRecords(*this);
    gSavedGame.ISavedGame();
    // Taken as the salvage of a damaged file takes them, or not at all.
    gSavedGame.Load(SavedGameUsable);
    gGameChoice = gSavedGame.fGameID;
    gUndoManager.Load(PilesOfGame(gGameChoice));
    gServices().FixOptionsMenu();
    gCrazyWeaselEasterEggOn = std::strcmp(fName, "Dovudu") == 0;
    if (gCardsOffView)
        gCardsOffView->DoDraw();
}

void CPlayer::SaveToPrefs() {
    // A player just added is saved before it becomes current.
    LinkRecords(*this);
    if (gGame)
        gGame->SaveGame();
    gUndoManager.SaveUndo();
    if (gGame) {
        // The play clock's running period up to now, once: the start moves on.
        if (gTimer.IsItOn()) {
            const int now = static_cast<int>(time(nullptr));
            SaturatingIncrease(fDealTime, int64_t{now} - gGame->fStartTime);
            gGame->fStartTime = now;
        }
    } else {
        VDebugStr("gGame is nil");
    }
    StorePlayerOptions(this);
    SaveStatsToPrefs();
}

void CPlayer::SaveStatsToPrefs() {
    if (fPlyrKey == -1)
        fPlyrKey = NewPlayerKey();
    if (fPlyrKey == -1)
        return;  // no file to keep it in
    static unsigned char record[kRecordSize];
    WEXCodec c(record, sizeof record);
    Put(c);
    const short status = gDatabaseFile.Write(kPlyrType, fPlyrKey, sizeof record, record);
    if (status != 0) {
        VDebugStr("Assertion failed. result was %d", status);
        Beep();
    }
}
