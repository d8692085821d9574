/*
 * Turns a menu item's number into its action. Game items and player items are numeric ranges
 * tested before the switch, and the rest are single numbers. Most actions are queued through
 * WhenTableIdle rather than run at once, so the lambdas capture by value what they need. Toggles
 * flip a global and then refresh the Options or Game menu. Numbers no case matches go to the base
 * WEXMenu handler.
 */
#include "shell/app/MenuCommands.h"

#include <gtk/gtk.h>

#include <cstring>
#include <string>

#include "engine/CCardList.h"
#include "engine/CChallengeGame.h"
#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "rendering/TableState.h"
#include "shell/dialogs/AboutBox.h"
#include "shell/dialogs/BackgroundDialog.h"
#include "shell/dialogs/GameDialogs.h"
#include "shell/dialogs/PrefsDialog.h"
#include "shell/flow/GameFlow.h"
#include "shell/music/Music.h"
#include "shell/music/MusicPreferences.h"
#include "shell/players/Players.h"
#include "shell/players/Statistics.h"
#include "shell/questions/Questions.h"
#include "shell/sound/ZAVSound.h"
#include "shell/table/TableIdle.h"
#include "shell/table/ZAVMenu.h"
#include "shell/questions/TextIds.h"

using namespace menu_command;

namespace {

// Refuses outright in a challenge game and does nothing without a game. A game already marked as
// cheated turns cheat mode on without asking. Otherwise only an answer of 1 to the game's own
// question turns it on, spoken or not as the game's traits say.
void Cheat() {
    if (gPlayingChallengeGame) {
        DisplayNoCheatDialog();
        return;
    }
    if (!gGame)
        return;
    if (gGame->fCheated) {
        gCheatMode = 1;
        return;
    }
    const unsigned char voice = gGame->fTraits.cheatingPossible;
    if (AreYouSure(gGame->GetCheatDialogID(), voice) == 1)
        gCheatMode = 1;
}

}  // namespace

void DoMenuCommand(long command) {
    // The range is inclusive and maps to a game index, so kFirstGame + 3 starts game 3. Picking a
    // game by hand ends random play first.
    if (command >= kFirstGame && command <= kLastGame) {
        if (gPlayRandomGames) {
            gPlayRandomGames = 0;
            FixGameMenu();
        }
        // The command is captured by value because the lambda runs later, after this call has
        // returned.
        WhenTableIdle([command] { DoNewGameStuff(command - kFirstGame, text_id::kGiveUpQuestion, 0, 0); });
        return;
    }
    // Only the first ten players have items. A number beyond the current player count is ignored
    // even inside the ten slots.
    if (command >= kFirstPlayer && command < kFirstPlayer + gNumPlayers && command < kFirstPlayer + 10) {
        const char *name = gPlayers[command - kFirstPlayer].fName;
        // Picking the player already current, judged by name, does nothing.
        if (!gPlayer || strcmp(name, gPlayer->fName) != 0) {
            // The name is copied so the queued lambda holds its own text rather than a pointer
            // into gPlayers.
            std::string chosen = name;
            WhenTableIdle([chosen] { ChangeCurrentPlayer(chosen.c_str(), 1); });
        }
        return;
    }
    switch (command) {
    case kNewDeal: WhenTableIdle([] { DoNewGameStuff(gGameChoice, text_id::kGiveUpQuestion, 0, 0); }); break;
    case kPlayChallenge: WhenTableIdle([] { DoNewGameStuff(gGameChoice, text_id::kGiveUpQuestion, 1, 1); }); break;
    case kSaveChallenge: WhenTableIdle([] { gChallengeGame.SaveGameAsChallengeGame(0); }); break;
    case kMusicPreferences: WhenTableIdle(DisplayMusicPreferences); break;
    case kAbout:
        WhenTableIdle([] {
            SayHello();
            ShowAboutBox(1);
        });
        break;
    case kRestart:
        WhenTableIdle([] {
            if (gGame)
                StartAGame(0, 1);
        });
        break;
    // Quit is not queued: it ends the main loop at once.
    case kQuit: gtk_main_quit(); break;
    // Undo and Redo run inside WithoutHilite, and only once the table is idle.
    case kUndo: WhenTableIdle([] { WithoutHilite([] { gUndoManager.Undo(); }); }); break;
    case kRedo: WhenTableIdle([] { WithoutHilite([] { gUndoManager.Redo(); }); }); break;
    case kAutoPlayNow:
        WhenTableIdle([] {
            if (gGame)
                WithoutHilite([] { gGame->AutoPlay(); });
        });
        break;
    case kCheat: WhenTableIdle(Cheat); break;
    // This toggle is applied at once, not queued.
    case kPlayable:
        gShowPlayableCards = !gShowPlayableCards;
        gZAVMenu.FixOptionsMenu();
        break;
    case kSound:
        // The toggle is ignored while the mixer is closed. Turning sound off also ends the music
        // movie.
        if (!gSDLMixerEnabled)
            break;
        gSoundOn = !gSoundOn;
        gZAVMenu.FixOptionsMenu();
        if (!gSoundOn)
            EndQuickTimeMovie();
        break;
    case kMusic: {
        gMusicOn = !gMusicOn;
        if (gMusicOn) {
            ActivateMovie(1);
        } else {
            EndQuickTimeMovie();
            // Turned on again, music goes on with the next song of the player's
            // order (the index runs over that order, not over every song known).
            short songs = gPlayer ? gPlayer->fNumPlayOrder : 0;
            // The index wraps within the player's play order: with 5 songs in the order and song 4
            // current, the next is 0. Without a player or with an empty order it becomes -1.
            gCurrentSong = songs > 0 ? static_cast<short>((gCurrentSong + 1) % songs) : -1;
        }
        gZAVMenu.FixOptionsMenu();
        break;
    }
    case kWinnable:
        WhenTableIdle([] {
            // The flag is flipped before asking, so the question shown matches the state being
            // chosen. Any answer other than 1 flips it back.
            gWinnableGamesOn = !gWinnableGamesOn;
            // Refused: the deal stays, and so does the option.
            if (DoNewGameStuff(gGameChoice,
                               gWinnableGamesOn ? text_id::kWinnableOnQuestion : text_id::kWinnableOffQuestion, 0,
                               0) != 1)
                gWinnableGamesOn = !gWinnableGamesOn;
            gZAVMenu.FixOptionsMenu();
        });
        break;
    case kRandomGames:
        WhenTableIdle([] {
            gPlayRandomGames = !gPlayRandomGames;
            // Only turning random play on deals anew; turning it off just clears the flag.
            if (gPlayRandomGames && DoNewGameStuff(gGameChoice, text_id::kGiveUpQuestion, 0, 0) != 1)
                gPlayRandomGames = 0;
            FixGameMenu();
        });
        break;
    case kNewPlayer:
        WhenTableIdle([] {
            // The count taken before adding is how a cancelled or refused addition is detected.
            short before = gNumPlayers;
            AddOnePlayer("", 1);
            gZAVMenu.FixPlayerMenu();
            // No new player (cancelled, or ten already): the deal in play stays as it is.
            if (gNumPlayers == before)
                return;
            // A new player starts from a clean slate: no saved game name, Klondike chosen, and a
            // fresh deal.
            strcpy(gSavedGame.fGameName, "No Game");
            gGameChoice = kKlondikeId;
            FixGameMenu();
            StartAGame(0, 0);
        });
        break;
    case kDeletePlayer: WhenTableIdle(DeleteCurrentPlayer); break;
    case kClearStatistics:
        WhenTableIdle([] {
            ClearCurrentPlayersStatistics();
            FixWindowTitle();  // the title counts the player's deals
        });
        break;
    case kStatistics: WhenTableIdle([] { JustViewStatistics(gGameChoice); }); break;
    // The background and preferences dialogs are not queued; they only run inside WithoutHilite.
    case kBackground: WithoutHilite(DoChooseBackgroundDialog); break;
    case kPreferences: WithoutHilite(DoPrefsDialog); break;
    case kChooseGame: WhenTableIdle(ChooseGame); break;
    case kHelp: DisplayHelp(); break;
    default:
        // Commands 103 to 106, and the items whose windows are not built yet.
        gZAVMenu.WEXMenu::DoCmd(command);
        break;
    }
}
