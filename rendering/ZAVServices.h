// What the lower layers (platform, rendering, engine, games) may ask of the
// shell, in one list. The shell installs its implementation at start-up;
// tests install their own. Every method has a quiet default, so a layer runs
// without the shell. A new call upward is a new method here.
#pragma once

#include <cstdint>
#include <string>

#include "platform/WEXGeometry.h"

class WEXView;
class WEXWindow;
typedef struct _GtkWidget GtkWidget;

class ZAVServices {
public:
    virtual ~ZAVServices();

    // Sounds.
    virtual void PlaySound(short) {}        // a sound effect or voice by resource number
    virtual void PlayFlyingSound(short) {}  // the sound of a card flight of a move kind
    virtual void CleanUpSoundCache() {}     // drops cached samples before the offscreens are made again

    // Questions and errors.
    virtual short AreYouSure(short, short) { return 1; }  // question id, with voice: 1 yes, 0 cancel
    virtual void ShowError(short) {}                      // the error dialog with string 1000 + n

    // The table window.
    virtual WEXWindow *TableWindow() { return nullptr; }  // the table's window; null before it exists
    virtual bool Headless() { return false; }             // nothing drawn is ever shown: a move need not draw its way
    virtual bool PtInAnyTableButton(WEXPoint) { return false; }  // the point lies on one of the window's buttons
    virtual void NewGame(short) {}  // a new deal of the game in play, asking the question given once a card moved
    virtual void ShowHelp() {}      // the help dialog, from the table's help button

    // Menus and music.
    virtual void RefreshEditMenu() {}  // Undo and Redo items from gCanDoUndo and gCanDoRedo
    virtual void MusicIdle() {}        // starts the next song when one has ended

    // The preferences file.
    virtual void SavePreferences() {}  // writes the program's state, before a won deal's seed is appended
    virtual short LastFairScore(short score) { return score; }  // the score a cheated deal shows: the last fair one

    // Game drawing that rendering asks for.
    virtual void DrawScore(short) {}                         // the current game's score box into gDrawView
    virtual bool DrawWholeGame(WEXView *) { return false; }  // the game, laid out, into the view; false without one

    // The current player's table looks, as pointers the caller may write
    // through; the defaults keep one set of their own.
    virtual short *PlayerBackgroundType();                             // the background kind
    virtual char *PlayerBackgroundName();                              // the background's name, 256 bytes
    virtual short *PlayerAltCardFaces();                               // 1 takes the faces from 13100 on
    virtual bool CheckForCardBackEasterEgg(short *) { return false; }  // true with a dated card back's picture id
    virtual int32_t *PlayerDealTime() {
        return nullptr;
    }  // seconds the play clock counted for the deal; null without a player

    // Challenge files.
    virtual const char *PlayerName() { return ""; }  // the current player's name
    virtual long PlayerGamesPlayed(short, unsigned char) {
        return 0;
    }                                                        // deals of a game id counted, winnable-deals ones with 1
    virtual short GameIdOfName(const char *) { return -1; }  // the Game menu item with that text, -1 none

    // What the shell's lower rooms ask of the rooms above them.
    virtual void FixGameMenu() {}     // the Game menu's mark and random games follow the globals
    virtual void FixOptionsMenu() {}  // the Options menu's marks and music item follow the globals
    virtual void FixPlayerMenu() {}   // the player items follow the players
    virtual void StartAGame(unsigned char, unsigned char) {}  // a deal: resumed (1, 0), restarted (0, 1) or new (0, 0)
    virtual void MenuCommand(long) {}                         // a menu command by number
    virtual void KeyUp(short) {}                              // a key released on the table window
    virtual void FinishStartUpWhenIdle() {}                // the second half of start-up, once the table window shows
    virtual GtkWidget *SplashWindow() { return nullptr; }  // the splash window while start-up shows it
    virtual void ActivateMusic(short) {}                   // the table window's focus: 1 music resumes, 0 it pauses
    virtual short SongCount() { return 0; }                // songs found
    virtual std::string CurrentSongName() { return ""; }   // the song now current, "" none
    virtual bool MusicFolderMissing() { return false; }    // no Music folder was found
};

// The installed services; the quiet defaults when none is installed.
ZAVServices &gServices();
// Installs services (null puts the defaults back); returns the one replaced,
// null when that was the defaults.
ZAVServices *InstallServices(ZAVServices *services);
