/*
 * Answers the lower layers' service calls by forwarding each one to the shell's free functions and
 * globals. Where a method shares its name with the function it calls, the leading :: picks the
 * global one. Answers that depend on the current player fall back when gPlayer is null: to a null
 * pointer, an empty name, a count of zero, the score passed in, or the base class's defaults.
 * InstallShellServices registers a single static instance.
 */
#include "shell/app/ShellServices.h"

#include <glib.h>

#include <cstring>

#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXResources.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "shell/app/MenuCommands.h"
#include "shell/app/StartUp.h"
#include "shell/app/ZAVApp.h"
#include "shell/players/DatedCardBacks.h"
#include "shell/players/PlayerOptions.h"
#include "shell/dialogs/GameDialogs.h"
#include "shell/flow/GameFlow.h"
#include "shell/music/Music.h"
#include "shell/players/Players.h"
#include "shell/players/Preferences.h"
#include "shell/questions/Questions.h"
#include "shell/table/ZAVMenu.h"
#include "shell/sound/ZAVSound.h"
#include "shell/table/ZAVWindow.h"
#include "shell/questions/TextIds.h"

void ShellServices::PlaySound(short soundId) { ZAVPlaySound(soundId); }
void ShellServices::PlayFlyingSound(short moveKind) { PlayAppropriateFlyingSound(moveKind); }
// Without :: the call would resolve to this method itself and recurse forever.
void ShellServices::CleanUpSoundCache() { ::CleanUpSoundCache(); }
short ShellServices::AreYouSure(short questionId, short withVoice) { return ::AreYouSure(questionId, withVoice); }
void ShellServices::ShowError(short errorNumber) { DoMyError(errorNumber); }
WEXWindow *ShellServices::TableWindow() { return gTheWindow; }
bool ShellServices::PtInAnyTableButton(WEXPoint pt) { return ::PtInAnyTableButton(pt); }
void ShellServices::NewGame(short question) { DoNewGameStuff(gGameChoice, question, 0, 0); }
void ShellServices::ShowHelp() { DisplayHelp(); }
void ShellServices::RefreshEditMenu() { ::RefreshEditMenu(); }
void ShellServices::MusicIdle() { ::MusicIdle(); }
bool ShellServices::CheckForCardBackEasterEgg(short *back) { return ::CheckForCardBackEasterEgg(back); }

void ShellServices::DrawScore(short score) {
    if (gGame)
        gGame->ReallyDrawScore(score);
}

// Returns false without a game. Otherwise the view is set as gDrawView before layout, pile
// adjustment and drawing, which run in that order.
bool ShellServices::DrawWholeGame(WEXView *view) {
    if (!gGame)
        return false;
    gDrawView = view;
    gGame->AdjustLayout(0);
    gGame->CheckPilesForAdjustment();
    gGame->Draw();
    if (view == static_cast<WEXView *>(gOffscreen1)) {
        // What lies over the game comes back with it: the cards the list holds
        // hilited (hilited anew, the layout may have changed) and the buttons shown.
        const short hilite = gTheCardList.GetHiliteNumber();
        // A hilite number of zero means nothing is hilited. Clearing the entries and setting the
        // same number again makes the list hilite the cards anew at their current places.
        if (hilite) {
            gTheCardList.ClearEntries();
            gTheCardList.SetHiliteNumber(hilite);
        }
        if (gTheWindow)
            gTheWindow->RedrawButtons();
    }
    return true;
}

int32_t *ShellServices::PlayerDealTime() { return gPlayer ? &gPlayer->fDealTime : nullptr; }
void ShellServices::SavePreferences() { SavePrefsData(); }
const char *ShellServices::PlayerName() { return gPlayer ? gPlayer->fName : ""; }
// Gives 0 without a player or for an id outside 0 to kStatsGames - 1. A non-zero winnable reads
// the fAWGamesPlayed counts instead of fGamesPlayed.
long ShellServices::PlayerGamesPlayed(short gameId, unsigned char winnable) {
    if (!gPlayer || gameId < 0 || gameId >= kStatsGames)
        return 0;
    return winnable ? gPlayer->fAWGamesPlayed[gameId] : gPlayer->fGamesPlayed[gameId];
}
// The Game menu's items are the games' menu texts.
short ShellServices::GameIdOfName(const char *name) {
    // A linear search over the game menu strings: a name equal to the text at kFirstGameMenuItem +
    // 2 gives 2. It gives -1 when nothing matches or a string can't be read.
    for (short id = 0; id < kGameCount; id++) {
        char *text = nullptr;
        if (GetMenuString(static_cast<short>(text_id::kFirstGameMenuItem + id), &text) && text &&
            strcmp(text, name) == 0)
            return id;
    }
    return -1;
}
// Without a player, the score passed in is returned unchanged.
short ShellServices::LastFairScore(short score) { return gPlayer ? gPlayer->fLastFairScore : score; }

// Without a player (while the last one is replaced) the defaults stand in.
short *ShellServices::PlayerBackgroundType() {
    // These return pointers into the player's record, so callers can change the stored values. The
    // qualified base calls supply the defaults.
    return gPlayer ? &gPlayer->fBackgroundType : ZAVServices::PlayerBackgroundType();
}
char *ShellServices::PlayerBackgroundName() {
    return gPlayer ? gPlayer->fBackgroundName : ZAVServices::PlayerBackgroundName();
}
short *ShellServices::PlayerAltCardFaces() {
    return gPlayer ? &gPlayer->fAltCardFaces : ZAVServices::PlayerAltCardFaces();
}

void ShellServices::FixGameMenu() { ::FixGameMenu(); }
void ShellServices::FixOptionsMenu() { gZAVMenu.FixOptionsMenu(); }
void ShellServices::FixPlayerMenu() { gZAVMenu.FixPlayerMenu(); }
void ShellServices::StartAGame(unsigned char resume, unsigned char restart) { ::StartAGame(resume, restart); }
void ShellServices::MenuCommand(long command) { DoMenuCommand(command); }
void ShellServices::KeyUp(short key) { gApp.DoKeyUp(key); }
// FinishInit returns FALSE, so it runs on one idle tick only.
void ShellServices::FinishStartUpWhenIdle() { g_idle_add(FinishInit, nullptr); }
// Gives the splash only while gInitTime is set and the window exists, otherwise null.
GtkWidget *ShellServices::SplashWindow() { return gInitTime && splashwin ? splashwin : nullptr; }
void ShellServices::ActivateMusic(short on) { ActivateMovie(on); }
short ShellServices::SongCount() { return ::SongCount(); }
std::string ShellServices::CurrentSongName() { return ::CurrentSongName(); }
bool ShellServices::MusicFolderMissing() { return gCouldntFindMusicFolder != 0; }

void ShellServices::FillSongList(CPlayer &player) { ::FillSongList(player); }

// The external player command is set or cleared before HandleMusicOptions runs, and the volume is
// set last.
void ShellServices::UseMusicOptions(const CPlayer &player) {
    // A command of the player before stays with the mixer only while this player wants one.
    if (gUseExtMIDIPlayer)
        SetMusicPlayer(gMidiCmdLine);
    else
        ClearMusicPlayer();
    HandleMusicOptions();
    SetTheMovieVolume(player.fMusicVolume);
}

void InstallShellServices() {
    // Built on the first call and kept until the program ends, so repeated calls install the same
    // object.
    static ShellServices services;
    InstallServices(&services);
}
