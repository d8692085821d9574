#include "shell/flow/GameFlow.h"

#include <glib.h>

#include <cstring>
#include <ctime>

#include "engine/CCardList.h"
#include "engine/CChallengeGame.h"
#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/CTimer.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "engine/Ordinal.h"
#include "engine/WinnableSeeds.h"
#include "games/BeginDeal.h"
#include "games/GameTable.h"
#include "platform/Saturating.h"
#include "platform/WEXApp.h"
#include "platform/WEXDebug.h"
#include "platform/WEXResources.h"
#include "rendering/CardDrawing.h"
#include "rendering/DrawingCommands.h"
#include "rendering/OffscreenViews.h"
#include "rendering/WindowSizes.h"
#include "rendering/ZAVServices.h"
#include "shell/flow/GameClasses.h"
#include "shell/players/DatedCardBacks.h"
#include "shell/players/Players.h"
#include "shell/players/Preferences.h"
#include "shell/questions/Questions.h"
#include "shell/questions/TextIds.h"
#include "shell/players/Statistics.h"
#include "shell/table/ZAVMenu.h"
#include "shell/sound/ZAVSound.h"
#include "shell/table/ZAVWindow.h"

namespace {

// Deals won at the deal in a row: past this many the list is no longer used
// (a one-seed list that wins at once), and past twice as many the won deal is
// left on the table, so a redeal never recurses without end.
constexpr int kMaxInstantWins = 10;
int sInstantWins = 0;

int TimeSeed() {
    unsigned int seed =
        static_cast<unsigned int>(GetEpochSeconds()) + GetRandSeed() + GetFrameCounter() + GetRandom(0xFFFF);
    return static_cast<int>(seed);
}

std::string MenuNameOfGame(short id) {
    char *text = nullptr;
    if (GetMenuString(static_cast<short>(text_id::kFirstGameMenuItem + id), &text)) {
        return text;
    }
    const char *fallback = GameNameOfId(id);
    return fallback ? fallback : "";
}

// Offscreen 1 becomes the drawing target, showing only the background.
void EraseOffscreen1() {
    WEXRect whole(0, 0, gWindowWidth, gWindowHeight);
    gDrawView = gOffscreen1;
    gSrcRect = whole;
    gDestRect = whole;
    gDrawingMode = kErase;
    if (gOffscreen1)
        gOffscreen1->Draw();
    gDrawingMode = kNoDrawingMode;
}

void EraseTable() {
    EraseOffscreen1();
    CopyWholeTableToWindow();
}

// A new history forgets the moves, not that the deal was played: a played
// deal that is resumed or restarted still asks before it is given up and
// counts as lost.
void StartUndoHistory(unsigned char played) {
    gUndoManager.IUndoManager();
    gUndoManager.fAutoPlayAtDeal = gAutoPlayUpOn;
    gMovedACard = played;
}

}  // namespace

void CopyWholeTableToWindow() {
    if (!gTheWindow)
        return;
    WEXRect whole(0, 0, gWindowWidth, gWindowHeight);
    gSrcRect = whole;
    gDestRect = whole;
    gDrawingMode = kCopyFromOffscreen1;
    gTheWindow->Draw();
}

void RedrawTable() {
    if (!gOffscreen1)
        return;
    EraseOffscreen1();
    if (gTheWindow)
        gTheWindow->HideButtons();
    gServices().DrawWholeGame(gOffscreen1);
    if (gTheWindow)
        gTheWindow->UpdateButtons();
    CopyWholeTableToWindow();
}

const char *GameNameOfId(short id) { return id >= 0 && id < kGameCount ? kGameTable[id].name : nullptr; }

namespace {

// What the deal being replaced hands on to the next one.
struct CarriedOver {
    int seed = 0;
    long dealTime = 0;
    unsigned char cheated = 0;
    short cheatCount = 0;
    unsigned char played = 0;      // a resumed or restarted deal had a card moved
    bool historyFromDeal = false;  // a restart can replay the undo history
};

// The game, deal and winnable flag the new deal is made of.
struct DealChoice {
    std::string name;
    int seed = 0;
    unsigned char winnable = 0;
};

// A damaged preference may name no game; random play picks one for a fresh deal.
void SettleGameChoice(bool fresh) {
    if (gGameChoice < 0 || gGameChoice >= kGameCount) {
        gGameChoice = kKlondikeId;
        FixGameMenu();
    }
    if (gPlayRandomGames == 1 && fresh && !gPlayingChallengeGame) {
        short id = static_cast<short>(GetRandom(kGameCount));
        if (id != gGameChoice) {
            gGameChoice = id;
            FixGameMenu();
        }
    }
    if (fresh && gPlayer)
        gPlayer->fDealUndos = 0;
}

void ResetTableModes() {
    gCountCheat = 1;
    gWonPokerSquare = 0;
    gCheatMode = 0;
    if (gTheWindow)
        gTheWindow->HideButtons();
    gQuickHelpHackOn = 0;
    gThrowsAllowed = 1;
    gTheCardList.ICardList();
}

// Keeps what the next deal takes from the current one, then disposes of it.
CarriedOver DisposeOfGame(bool carryTime) {
    CarriedOver carried;
    if (gGame) {
        carried.seed = gGame->fDealSeed;
        if (carryTime) {
            carried.dealTime = SaturatingAdd(gPlayer ? gPlayer->fDealTime : 0, CTimer::Now() - gGame->fStartTime);
            carried.cheated = gGame->fCheated;
            carried.cheatCount = gGame->fCheatCount;
        }
        // A cheat, like a redeal of some games, empties the history: it no
        // longer starts at the deal.
        carried.historyFromDeal = !gGame->fCheated && gGame->HistoryReachesTheDeal();
    }
    // Idle must not look at a game being replaced.
    gGameStarted = 0;
    VDebugStr("About to dispose game");
    delete gGame;
    gGame = nullptr;
    VDebugStr("Done disposing game");
    return carried;
}

// The game's name and its deal: the saved one when resuming, the same one at
// a restart, the challenge's, a winnable one, or one from the clock.
DealChoice ChooseDeal(unsigned char resume, unsigned char restart, bool carryTime, const CarriedOver &carried) {
    DealChoice deal;
    deal.winnable = restart ? gSavedGame.fWinnable : 0;
    if (resume) {
        deal.name = gSavedGame.fGameName;
        deal.seed = gSavedGame.fDealSeed;
        deal.winnable = gSavedGame.fWinnable;
    } else {
        deal.name = MenuNameOfGame(gGameChoice);
        if (gPlayer)
            gPlayer->fDealTime = carryTime ? static_cast<int32_t>(carried.dealTime) : 0;
    }
    if (deal.name.empty()) {
        deal.name = "Baker's Dozen";
        gGameChoice = FindGameByName(deal.name.c_str())->id;
        FixGameMenu();
    }
    if (restart) {
        deal.seed = carried.seed;
    } else if (gPlayingChallengeGame) {
        deal.seed = gChallengeGame.fSeed;
    } else if (resume) {
        // A resumed deal keeps its own seed and winnable flag.
    } else if (gWinnableGamesOn == 1 && sInstantWins < kMaxInstantWins) {
        deal.seed = GetGoodRandSeed();
        deal.winnable = 1;
    } else {
        deal.seed = TimeSeed();
    }
    return deal;
}

// A random background is drawn once, at the first deal that shows it.
void PrepareBackground() {
    short *bgType = gServices().PlayerBackgroundType();
    if (bgType && *bgType == 4) {
        if (!gRandomBGIsValid) {
            if (gBackgroundOffView)
                gBackgroundOffView->DoDraw();
            gRandomBGIsValid = 1;
            CheckBGError();
        }
    } else {
        gRandomBGIsValid = 0;
    }
}

void ClearTableForDeal(int seed) {
    SetRandSeed(static_cast<unsigned int>(seed));
    gGameStarted = 1;
    EraseTable();
    if (gCardBackOffView)
        gCardBackOffView->DoDraw();
    CheckForWeaselEasterEgg();
}

// The game of that name, or Klondike when no class is registered under it.
CGame *MakeGame(std::string *name) {
    CGame *game = NewGameOfName(name->c_str());
    if (!game) {
        *name = "Klondike";
        gGameChoice = kKlondikeId;
        FixGameMenu();
        game = NewGameOfName(name->c_str());
    }
    if (!game) {
        gGameStarted = 0;
        VDebugStr("No game class for %s.", name->c_str());
    }
    return game;
}

// Deals the new game, or reads the saved one with the history loaded for it.
// A restart replays the deal without autoplay if its first playing had none,
// and keeps the undo history, rewound, when it reaches back to the deal.
void DealNewGame(CGame *game, unsigned char resume, unsigned char restart, const CarriedOver &carried) {
    const bool keepHistory = resume || (restart && carried.historyFromDeal);
    if (!keepHistory)
        StartUndoHistory(carried.played);
    FixWindowTitle();

    const bool autoplayOffForDeal = restart && !gUndoManager.fAutoPlayAtDeal && gAutoPlayUpOn;
    if (autoplayOffForDeal)
        gAutoPlayUpOn = 0;
    BeginDeal(*game, resume, restart, false);
    if (autoplayOffForDeal)
        gAutoPlayUpOn = 1;

    if (restart && keepHistory) {
        gUndoManager.ResetUndoPointer();
        gUndoManager.FixMenu();
    }
}

// Stamps the deal's seed and cheat record; true when it is won already.
bool RecordDeal(CGame *game, const DealChoice &deal, unsigned char restart, bool fresh, const CarriedOver &carried) {
    game->fDealSeed = deal.seed;
    game->fWinnableDeal = deal.winnable;
    if (fresh) {
        game->fCheated = 0;
        game->fCheatCount = 0;
    }
    gGameWon = !game->fTraits.scoreIsPoints && game->Score() == game->fWinningScore;
    if (restart) {
        game->fCheated = carried.cheated;
        game->fCheatCount = carried.cheatCount;
    }
    return gGameWon;
}

void ShowNewDeal(CGame *game) {
    CopyWholeTableToWindow();
    if (gPlayer)
        gPlayer->SaveToPrefs();
    gScoreLeft = game->fScoreLeft;
    gScoreTop = game->fScoreTop;
    game->DrawScore();
}

}  // namespace

void StartAGame(unsigned char resume, unsigned char restart) {
    const bool fresh = !resume && !restart;
    SettleGameChoice(fresh);
    ResetTableModes();
    const bool carryTime = restart || !gMovedACard;
    // The flag the resume loaded or the restart keeps, before the deal's own
    // moves can touch it.
    const unsigned char played = fresh ? 0 : gMovedACard;
    CarriedOver carried = DisposeOfGame(carryTime);
    carried.played = played;
    if (resume && gSavedGame.fWon) {
        gGameWon = 1;
        StartAGame(0, 0);
        return;
    }
    DealChoice deal = ChooseDeal(resume, restart, carryTime, carried);
    PrepareBackground();
    ClearTableForDeal(deal.seed);
    CGame *game = MakeGame(&deal.name);
    if (!game)
        return;
    if (!game->fTraits.throwsAllowed)
        gThrowsAllowed = 0;
    gGame = game;
    snprintf(game->fGameName, sizeof game->fGameName, "%s", deal.name.c_str());
    SetOpenHandCursor();
    DealNewGame(game, resume, restart, carried);
    // A deal won as dealt is dealt again, a few times at most.
    if (RecordDeal(game, deal, restart, fresh, carried) && sInstantWins < 2 * kMaxInstantWins) {
        gPlayingChallengeGame = 0;
        sInstantWins++;
        StartAGame(0, 0);
        return;
    }
    sInstantWins = 0;
    ShowNewDeal(game);
}

short DoNewGameStuff(long choice, short question, unsigned char challenge, unsigned char askForFile) {
    // A challenge's file is chosen and checked first: one that is cancelled or
    // refused leaves the deal in play, and the challenge in play, as they are.
    WEXFileSpec chosenFile = gChallengeFileSpec;
    CChallengeGame chosen;
    short chosenGame = -1;
    if (challenge) {
        const short result = chosen.ReadChosen(&chosenFile, askForFile, &chosenGame);
        if (result == -1)
            DoMyError(10);
        if (result != 0)
            return 0;
    }
    if (gMovedACard && !gGameWon && !gWonPokerSquare && gAskIfTheyWantToGiveUp) {
        if (!AreYouSure(question, 1))
            return 0;
    }
    if (!gGameWon) {
        UpdateStats(1);
        if (TraitsOfGame(gGameChoice).scoreIsPoints && gWonPokerSquare)
            ViewStatisticsAfterWin();
        else if (gMovedACard)
            ViewStatisticsAfterGivingUp();
    }
    gGameStarted = 0;
    gPlayingChallengeGame = 0;
    if (challenge) {
        gChallengeFile.Close();
        gChallengeFileSpec = chosenFile;
        gChallengeGame = chosen;
        gCurrentChalPlayerIndex = -1;
        gGameChoice = chosenGame;
        gPlayingChallengeGame = 1;
    } else if (choice >= 0 && choice < kGameCount) {
        gGameChoice = static_cast<short>(choice);
    }
    FixGameMenu();
    gRandomBGIsValid = 0;
    StartAGame(0, 0);
    return 1;
}

void CheckIfScoreChanged() {
    CGame *game = gGame;
    if (!game)
        return;
    short score = game->Score();
    short shown = score;
    if (game->fCheated) {
        if (gPlayer)
            shown = gPlayer->fLastFairScore;
    } else if (gPlayer) {
        gPlayer->fLastFairScore = score;
    }
    short previous = game->fLastShownScore;
    if (shown != previous) {
        game->fLastShownScore = shown;
        game->DrawScore();
    }
    if (game->fTraits.scoreIsPoints) {
        if (previous < game->fWinningScore && score >= game->fWinningScore && gUseWeaselVoice)
            ZAVPlaySound(GetRandomSoundID(sound_id::kWon));
        return;
    }
    if (score != game->fWinningScore || gGameWon)
        return;
    gGameWon = 1;
    UpdateStats(1);
    // Cheated wins do not make a deal winnable.
    if (!gWinnableGamesOn && !game->fCheated && CGame::SeedNotThere(gGameChoice, game->fDealSeed))
        game->AppendRandSeed();
    if (game->fCheated)
        ViewStatisticsAfterGivingUp();
    else
        ViewStatisticsAfterWin();
    gRandomBGIsValid = 0;
    gPlayingChallengeGame = 0;
    StartAGame(0, 0);
}

std::string MakeWindowTitle(unsigned char finished) {
    if (!gGame || gGame->fGameName[0] == 0)
        return "";
    if (gPlayingChallengeGame) {
        const char *path = gChallengeFileSpec.GetFileName();
        const char *slash = strrchr(path, '/');
        gchar *shown = g_filename_display_name(slash ? slash + 1 : path);
        std::string title = std::string("Challenge: ") + shown;
        g_free(shown);
        return title;
    }
    if (gGameChoice < 0 || gGameChoice >= kGameCount)
        return "";
    long n = 0;
    if (gPlayer)
        n = gWinnableGamesOn ? gPlayer->fAWGamesPlayed[gGameChoice] : gPlayer->fGamesPlayed[gGameChoice];
    if (!finished)
        n = SaturatingAdd(static_cast<int32_t>(n), 1);
    char *suffix = GetUsefulString(OrdinalSuffixId(n));
    char *word = GetUsefulString(gWinnableGamesOn ? 33 : 22);
    gchar *title =
        g_strdup_printf("%s's %ld%s %s %s", gPlayer ? gPlayer->fName : "", n, suffix, word, gGame->fGameName);
    std::string result = title;
    g_free(title);
    g_free(suffix);
    g_free(word);
    return result;
}

void FixWindowTitle() {
    std::string title = MakeWindowTitle(0);
    if (gTheWindow && !title.empty())
        gTheWindow->SetTitle(title.c_str());
}

int GetGoodRandSeed() {
    const WinnableList *list = WinnableListOf(gGameChoice);
    const unsigned short count = list ? static_cast<unsigned short>(list->size()) : 0;
    int seed;
    if (count) {
        SetRandSeed(GetFrameCounter() + static_cast<unsigned int>(GetEpochSeconds()));
        seed = (*list)[GetRandom(count)];
    } else {
        seed = static_cast<int>(GetEpochSeconds());
        VDebugStr("Sorry no (definitely) winnable games available.");
    }
    VDebugStr("Random seed is %d", seed);
    return seed;
}

bool WonPokerSquare() {
    VDebugStr("WonPokerSquare doesn't work yet.");
    return false;
}
