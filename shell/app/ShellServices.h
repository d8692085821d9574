// The shell's answers to what the lower layers ask (rendering/ZAVServices.h),
// installed by the application object at start-up.
#pragma once

#include "rendering/ZAVServices.h"
#include "shell/players/PlayerMusic.h"

// One object serves as both ZAVServices and PlayerMusic. Every member overrides a virtual of one
// of the two bases, so this single installed object answers both interfaces.
class ShellServices : public ZAVServices, public PlayerMusic {
public:
    void PlaySound(short soundId) override;
    void PlayFlyingSound(short moveKind) override;
    void CleanUpSoundCache() override;
    short AreYouSure(short questionId, short withVoice) override;
    void ShowError(short errorNumber) override;
    WEXWindow *TableWindow() override;
    bool PtInAnyTableButton(WEXPoint pt) override;
    void NewGame(short question) override;
    void ShowHelp() override;
    void RefreshEditMenu() override;
    void MusicIdle() override;
    void DrawScore(short score) override;
    bool DrawWholeGame(WEXView *view) override;
    // Points into the current player's record, or is null without a player.
    int32_t *PlayerDealTime() override;
    const char *PlayerName() override;
    long PlayerGamesPlayed(short gameId, unsigned char winnable) override;
    short GameIdOfName(const char *name) override;
    void SavePreferences() override;
    short LastFairScore(short score) override;
    // These three return pointers the caller may write through. They point into the current
    // player's record, or to the base class's defaults when there is no player.
    short *PlayerBackgroundType() override;
    char *PlayerBackgroundName() override;
    short *PlayerAltCardFaces() override;
    bool CheckForCardBackEasterEgg(short *back) override;
    void FixGameMenu() override;
    void FixOptionsMenu() override;
    void FixPlayerMenu() override;
    void StartAGame(unsigned char resume, unsigned char restart) override;
    void MenuCommand(long command) override;
    void KeyUp(short key) override;
    void FinishStartUpWhenIdle() override;
    // Null except during start-up while the splash window exists.
    GtkWidget *SplashWindow() override;
    void ActivateMusic(short on) override;
    short SongCount() override;
    std::string CurrentSongName() override;
    bool MusicFolderMissing() override;
    void FillSongList(CPlayer &player) override;
    void UseMusicOptions(const CPlayer &player) override;
};

// Makes the one ShellServices the installed services.
void InstallShellServices();
