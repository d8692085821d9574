// A preferences file that this program wrote, kept as the fixture
// tests/fixtures/prefs/players-of-23-games: three players with statistics in
// several games, options, songs and a deal in play each with its undo
// history, the window, the current player and every game's winnable list.
// Every program after it must read it whole; a new layout of any record reads
// this one too. The file written by the program of today reads back the same.
// Runs without a display on recording views.
//
// ZAV_WRITE_PREFS_FIXTURE=path makes the second test also copy the file it
// writes to path. Never write it over the fixture: that is the file of the
// program of 23 games; a new layout keeps it and adds a fixture of its own.
#include <gtest/gtest.h>

#include <glib.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "engine/CChallengeGame.h"
#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "engine/WinnableSeeds.h"
#include "platform/WEXCodec.h"
#include "shell/flow/GameFlow.h"
#include "shell/players/PlayerOptions.h"
#include "shell/players/Players.h"
#include "shell/players/Preferences.h"
#include "shell/questions/Questions.h"
#include "tests/engine/TableText.h"
#include "tests/shell/ShellTestHome.h"
#include "tests/support/FileBytes.h"
#include "tests/support/SameBytes.h"
#include "tests/support/shell/ShellRecordingTable.h"

namespace {

const std::string kFixture = ZAV_TEST_FIXTURES "/prefs/players-of-23-games";

// The games of the program that wrote the fixture: its winnable lists and the
// length of its statistics arrays. A later program has more, never fewer.
constexpr short kGamesThen = 23;
const char *const kChallengeFile = "/home/ann/Challenges/Sunday.chal";
constexpr short kAlisa = 0, kFreeCell = 10, kGolf = 11, kPokerSquare = 14, kSpider = 16, kYukon = 22;

// A deal in play as HistoryText and TableText give it.
struct InPlay {
    std::string history, table;
};

// The deal each player has in play: dealt from a list of its seed, then the
// deck turned and some of the turns undone; in the fixture as given here.
struct Deal {
    const char *player;
    short game;
    int seed;
    int turns, undone;
    short cheats;  // counted in the deal
    const char *history;
    const char *table;
};
// clang-format off
const Deal kDeals[] = {
    {"Ann", kKlondikeId, 310562, 3, 1, 2,
     "autoplay 1:24>9:1f 1:23>9:2f! 1:22>9:3f! 1:21>9:4f 1:20>9:5f! 1:19>9:6f! | 1:18>9:7f 1:17>9:8f! 1:16>9:9f!",
     "(QC) (JC) (5D) (8C) (KD) (TH) (AS) (4C) (8H) (KS) (9D) (4D) (3C) (AC) (KH) (TS) (AD) (2D) | 3H | (3D) 7S | "
     "(2H) (QH) QS | (8S) (2C) (6D) 2S | (QD) (JD) (9S) (KC) 4S | (7H) (6H) (6C) (9C) (JH) 7C | "
     "(TC) (TD) (6S) (5S) (8D) (AH) 3S | 5H 7D 9H 5C 4H JS |  |  |  | "},
    {"Bob", kGolf, 777, 2, 0, 0, "no autoplay 1:17>9:1f 1:16>9:2f |",
     "(AH) (5S) (8C) (4S) (4C) (8S) (TC) (JS) (2C) (2S) (7S) (9D) (KH) (3C) (3H) | 6C 8D JC 4H 7C | KS AD AS QD 6H | "
     "5H 2D 7H JH 9S | QC 6D 4D KC 5C | 5D 9C TS TD 7D | JD QH 3S 6S 3D | AC 9H 2H 8H QS | TH KD"},
    {"Zo\xC3\xAB", kFreeCell, 4242, 0, 0, 0, "autoplay",
     " | AS QH 7S QD AD 9H 6D | 2C 8C 3S 8S 6H JC 2D | AH 7D 9D 5C 8D TC 7C | JS JH 3H 8H KD QS 6S | "
     "9S 4S 6C AC 3C 4D | 4H TD 5D TH TS QC | JD 2H 2S 5H KH 7H | 4C 3D 5S 9C KC KS |  |  |  |  |  |  |  | "},
};
// clang-format on

int DealSeedOf(short game) {
    for (const Deal &d : kDeals)
        if (d.game == game)
            return d.seed;
    return 0;
}

// Each game's winnable list: a few seeds of its own, and first the seed of
// the deal a player has in play (dealt from a list of that one seed).
WinnableList ListOf(short game) {
    WinnableList list;
    if (DealSeedOf(game))
        list.push_back(DealSeedOf(game));
    for (int k = 1; k <= 1 + game % 3; k++)
        list.push_back(game * 1000 + k);
    return list;
}

// One game's statistics of a player, in the record's order.
struct GameStats {
    short game;
    int32_t wins, played, ended, scoreSum, timeSum, streak, best, worst;
    char streakFlag;
    int32_t fastest, awPlayed, awWins, undoSum, cheatedWins, cheats;
};

void SetStats(CPlayer &p, const GameStats &s) {
    const short g = s.game;
    p.fWins[g] = s.wins;
    p.fGamesPlayed[g] = s.played;
    p.fDealsEnded[g] = s.ended;
    p.fScoreSum[g] = s.scoreSum;
    p.fTimeSum[g] = s.timeSum;
    p.fStreak[g] = s.streak;
    p.fBestStreak[g] = s.best;
    p.fWorstStreak[g] = s.worst;
    p.fStreakRecordFlag[g] = s.streakFlag;
    p.fFastestWin[g] = s.fastest;
    p.fAWGamesPlayed[g] = s.awPlayed;
    p.fAWWins[g] = s.awWins;
    p.fUndoSum[g] = s.undoSum;
    p.fCheatedWins[g] = s.cheatedWins;
    p.fCheats[g] = s.cheats;
}

// A player as the program of the fixture started one: every field given
// here, not by today's IPlayer, for the file holds what that program gave.
CPlayer NewPlayer(const char *name) {
    CPlayer p;
    p.fPlyrKey = p.fSaveKey = p.fUndoKey = -1;
    g_strlcpy(p.fName, name, sizeof p.fName);
    p.fSoundOn = p.fMusicOn = p.fShowQuickHelp = p.fFlyingCardsOn = 1;
    p.fBackgroundType = 4;
    g_strlcpy(p.fBackgroundName, "Random Any Type", sizeof p.fBackgroundName);
    p.fAutoPlayUpOn = p.fShowStatsAfterGame = p.fShowScore = p.fShowPlayableCards = p.fAskIfTheyWantToGiveUp = 1;
    p.fUseWeaselVoice = 1;
    p.fMusicVolume = 180;
    g_strlcpy(p.fCompareName, "Comparison Player", sizeof p.fCompareName);
    for (short &song : p.fPlayOrder)
        song = -1;
    p.fMusicFollowsFocus = 1;
    return p;
}

// The players in slot order as the file holds them, record ids aside.
std::vector<CPlayer> Players() {
    CPlayer ann = NewPlayer("Ann");
    SetStats(ann, {kKlondikeId, 41, 97, 103, 2466, 31012, -2, 6, 5, 0, 142, 12, 9, 230, 3, 7});
    SetStats(ann, {kFreeCell, 15, 16, 16, 800, 5400, 9, 9, 1, 1, 95, 4, 4, 40, 0, 0});
    SetStats(ann, {kAlisa, 0, 3, 4, 12, 900, -3, 0, 3, 0, 0, 0, 0, 2, 0, 0});
    SetStats(ann, {kYukon, 1, 1, 1, 52, 1200, 1, 1, 0, 1, 1200, 0, 0, 0, 0, 0});
    ann.fDealTime = 75;
    ann.fDealUndos = 1;
    ann.fSoundOn = ann.fMusicOn = ann.fFlyingCardsOn = ann.fShowStatsAfterGame = ann.fShowPlayableCards = 0;
    ann.fUseWeaselVoice = 0;
    ann.fLeftHanded = ann.fWinnableGamesOn = ann.fAltCardFaces = 1;
    ann.fBackgroundType = 2;
    g_strlcpy(ann.fBackgroundName, "Green Felt", sizeof ann.fBackgroundName);
    ann.fMusicVolume = 90;
    ann.fLastFairScore = 9;
    ann.fNumSongs = ann.fNumPlayOrder = 2;
    g_strlcpy(ann.fSongs[0], "Ragtime.mid", sizeof ann.fSongs[0]);
    g_strlcpy(ann.fSongs[1], "Track 02", sizeof ann.fSongs[1]);
    ann.fSongOnCD[1] = 1;
    ann.fPlayOrder[0] = 1;
    ann.fPlayOrder[1] = 0;
    ann.fMusicFollowsFocus = 0;
    ann.fUseExtMIDIPlayer = 1;
    g_strlcpy(ann.fMidiCmdLine, "timidity -Os %s", sizeof ann.fMidiCmdLine);

    CPlayer bob = NewPlayer("Bob");
    SetStats(bob, {kSpider, 2, 30, 31, 1900, 40000, -7, 1, 11, 0, 610, 0, 0, 512, 0, 0});
    SetStats(bob, {kPokerSquare, 5, 8, 8, 900, 2400, 2, 2, 3, 1, 150, 0, 0, 0, 0, 0});
    SetStats(bob, {kGolf, 3, 3, 3, 0, 700, 3, 3, 0, 1, 180, 3, 3, 6, 1, 2});
    bob.fDealTime = 12;
    bob.fWinnableGamesOn = 1;
    bob.fAutoPlayUpOn = 0;
    bob.fMusicVolume = 256;

    CPlayer zoe = NewPlayer("Zo\xC3\xAB");  // a new player: nothing played yet
    return {ann, bob, zoe};
}

// want, with the ids of the records the file gave the player.
CPlayer KeyedAs(CPlayer want, const CPlayer &keyed) {
    want.fPlyrKey = keyed.fPlyrKey;
    want.fSaveKey = keyed.fSaveKey;
    want.fUndoKey = keyed.fUndoKey;
    return want;
}

Bytes RecordOf(const CPlayer &p) {
    Bytes b(CPlayer::kRecordSize);
    WEXCodec c(b.data(), b.size());
    p.Put(c);
    return b;
}

// The undo history: each record as from:card>to:index, f when it turns the
// card, ! when the program made it; | where the position stands.
std::string HistoryText() {
    std::string text = gUndoManager.fAutoPlayAtDeal ? "autoplay" : "no autoplay";
    for (short k = 1; k <= gUndoManager.fCount; k++) {
        const CUndo &u = gUndoManager.fRecords[k];
        text += " " + std::to_string(u.fFrom) + ":" + std::to_string(u.fCard) + ">" + std::to_string(u.fTo) + ":" +
                std::to_string(u.fToIdx) + (u.fFlip ? "f" : "") + (u.fForced ? "!" : "");
        if (k == gUndoManager.fPosition)
            text += " |";
    }
    return text;
}

bool Exists(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::string gAsked;

class KeptPrefsFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseTestHomeAndData(); }
    void SetUp() override {
        path = NoPrefsFileYet();
        std::remove((path + ".bak").c_str());
        gAsked.clear();
        gQuestionAnswerer = [](short id) -> short {
            gAsked += std::to_string(id) + " ";
            return 1;
        };
        gPlayerNameAnswerer = [](unsigned char) -> const char * { return "Ann"; };
    }
    void TearDown() override {
        ForgetThePreferences();
        gQuestionAnswerer = nullptr;
        gPlayerNameAnswerer = nullptr;
    }

    // What the program of the fixture did to make it: three players, each
    // with a deal in play, saved at the end of a session of Ann's. Gives each
    // deal's history and table as they stood.
    std::vector<InPlay> Write() {
        std::vector<InPlay> written;
        GetPreferences();
        SetUpPlayers();  // asks for the first player: Ann
        gFlyingCardsOn = 0;
        gChallengeFileSpec.SetFileName(kChallengeFile);  // the last one chosen
        const std::vector<CPlayer> players = Players();
        for (size_t slot = 0; slot < players.size(); slot++) {
            const CPlayer &want = players[slot];
            const Deal &deal = kDeals[slot];
            if (slot > 0)
                AddOnePlayer(want.fName, 0);
            // The options as the Options menu leaves them; the rest of the
            // record as the deals, the dialogs and the music code leave it.
            LoadPlayerOptions(want);
            g_strlcpy(gMidiCmdLine, want.fMidiCmdLine, sizeof gMidiCmdLine);
            *gPlayer = KeyedAs(want, *gPlayer);

            gWinnableGames[deal.game] = {deal.seed};
            const unsigned char winnable = gWinnableGamesOn;
            gWinnableGamesOn = 1;
            gGameChoice = deal.game;
            StartAGame(0, 0);
            gWinnableGamesOn = winnable;
            for (int turn = 0; turn < deal.turns; turn++)
                gGame->FlipDeck(0);
            for (int undo = 0; undo < deal.undone; undo++)
                gUndoManager.Undo();
            gGame->fCheated = deal.cheats > 0;
            gGame->fCheatCount = deal.cheats;
            gPlayer->fDealTime = want.fDealTime;
            gPlayer->fDealUndos = want.fDealUndos;
            written.push_back({HistoryText(), TableText(*gGame)});
        }
        ChangeCurrentPlayer("Ann", 1);
        for (short game = 0; game < kGamesThen; game++)
            gWinnableGames[game] = ListOf(game);
        gWindowSize = 6;
        gPrefsData->fWindowPos.Set(25, 40);
        SavePrefsData();
        ForgetThePreferences();
        return written;
    }

    // Start-up on the file, and everything it holds checked: the deals in
    // play as given.
    void ExpectReadWhole(const std::vector<InPlay> &inPlay) {
        testing::internal::CaptureStderr();
        GetPreferences();
        SetUpPlayers();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(gAsked, "") << "the file was taken for a damaged one; a new layout of a record must still read "
                                 "the old one (docs/ADDING-A-GAME.md):\n"
                              << said;
        EXPECT_FALSE(Exists(path + ".bak")) << said;

        // The window, the last game and the current player.
        ASSERT_NE(gPrefsData, nullptr);
        EXPECT_EQ(gWindowSize, 6);
        EXPECT_EQ(gPrefsData->fWindowPos.v, 40);
        EXPECT_EQ(gPrefsData->fWindowPos.h, 25);
        EXPECT_EQ(gPrefsData->fGameID, kKlondikeId);
        EXPECT_STREQ(gPrefsData->fPlayerName, "Ann");
        EXPECT_EQ(gPrefsData->fSaveCounter, 1);
        EXPECT_EQ(gPrefsData->fNumPlayers, 3);
        for (short game = 0; game < kGamesThen; game++)
            EXPECT_EQ(gWinnableGames[game], ListOf(game)) << "the winnable list of game " << game;

        // Every player, whole, in slot order; Ann current.
        const std::vector<CPlayer> players = Players();
        ASSERT_EQ(gNumPlayers, static_cast<short>(players.size()));
        for (short slot = 0; slot < gNumPlayers; slot++) {
            const CPlayer &got = gPlayers[slot];
            const CPlayer want = KeyedAs(players[slot], got);
            EXPECT_EQ(got.fPlyrKey, slot) << "players are keyed in the order they were made";
            EXPECT_GE(got.fSaveKey, 0) << want.fName;
            EXPECT_GE(got.fUndoKey, 0) << want.fName;
            EXPECT_PRED_FORMAT2(SameBytes, RecordOf(got), RecordOf(want)) << want.fName;
        }
        EXPECT_EQ(gPlayer, &gPlayers[0]);
        EXPECT_EQ(gWinnableGamesOn, 1) << "Ann's options are the running ones";
        EXPECT_EQ(gLeftHanded, 1);
        EXPECT_EQ(gSoundOn, 0);
        EXPECT_STREQ(gMidiCmdLine, "timidity -Os %s");

        // Each player's deal in play and its undo history.
        ASSERT_EQ(inPlay.size(), std::size(kDeals));
        for (size_t k = 0; k < inPlay.size(); k++) {
            const Deal &deal = kDeals[k];
            SCOPED_TRACE(deal.player);
            ChangeCurrentPlayer(deal.player, 0);
            EXPECT_STREQ(gSavedGame.fGameName, GameNameOfId(deal.game));
            EXPECT_EQ(gSavedGame.fGameID, deal.game);
            EXPECT_EQ(gSavedGame.fDealSeed, deal.seed);
            EXPECT_EQ(gSavedGame.fWinnable, 1);
            EXPECT_EQ(gSavedGame.fWon, 0);
            EXPECT_EQ(gSavedGame.fCheated, deal.cheats > 0);
            EXPECT_EQ(gSavedGame.fCheatCount, deal.cheats);
            EXPECT_EQ(gSavedGame.fChallenge, 0);
            EXPECT_STREQ(gSavedGame.fChallengePath, kChallengeFile);
            ASSERT_NE(gGame, nullptr);
            EXPECT_EQ(gGameChoice, deal.game);
            EXPECT_EQ(HistoryText(), inPlay[k].history);
            EXPECT_EQ(TableText(*gGame), inPlay[k].table);
        }
    }

    std::string path;
    ShellRecordingTable table;
};

TEST_F(KeptPrefsFile, TheFileOfTheProgramOf23GamesReadsWhole) {
    ASSERT_TRUE(Exists(kFixture)) << kFixture;
    Spit(path, Slurp(kFixture));
    std::vector<InPlay> inPlay;
    for (const Deal &deal : kDeals)
        inPlay.push_back({deal.history, deal.table});
    ExpectReadWhole(inPlay);
}

TEST_F(KeptPrefsFile, TheFileThisProgramWritesReadsTheSame) {
    const std::vector<InPlay> inPlay = Write();
    const Bytes written = Slurp(path);
    if (const char *copy = std::getenv("ZAV_WRITE_PREFS_FIXTURE"))
        Spit(copy, written);
    ExpectReadWhole(inPlay);
}

}  // namespace
