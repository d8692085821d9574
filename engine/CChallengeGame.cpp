/*
 * Keeps one challenge (a deal seed, a game name and a ranked table of player results) and moves it
 * to and from a key file. Load reads into a separate object and copies it over this one only on
 * success. EnterResult ranks a new result among the rows. UpdateChallengeStats and
 * SaveGameAsChallengeGame feed it the player's result and write the file. The file is closed after
 * each write. gChallengeFileSpec names the file in play, and gCurrentChalPlayerIndex marks the
 * player's row, or -1.
 */
#include "engine/CChallengeGame.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/CTimer.h"
#include "engine/EngineGlobals.h"
#include "engine/Ordinal.h"
#include "platform/Saturating.h"
#include "platform/WEXCodec.h"
#include "platform/WEXDebug.h"
#include "platform/WEXResources.h"
#include "rendering/TableState.h"
#include "rendering/ZAVServices.h"

CChallengeGame gChallengeGame;
WEXKeyFile gChallengeFile;
WEXFileSpec gChallengeFileSpec;

namespace {

const KeyFileRecordType kChallengeType = KeyFileType("chal");
constexpr size_t kLongestName = 31;  // the room of a file name field

// The file cannot be written for lack of permission (not for any other reason).
bool IsReadOnlyFile(const char *path) {
    struct stat info;
    if (stat(path, &info) != 0)
        return false;
    if (access(path, W_OK) == 0)
        return false;
    // The stat above has shown the file exists, so only access's permission errors make it
    // read-only; other failures do not.
    return errno == EACCES || errno == EROFS || errno == EPERM;
}

std::string UsefulString(short n) {
    char *text = nullptr;
    // String resources from 800 up; a missing one gives an empty string.
    return GetStringResource(static_cast<short>(800 + n), &text) && text ? text : "";
}

}  // namespace

void CChallengeGame::IChallengeGame() {
    // Every byte starts cleared, so nothing of an earlier challenge is written again.
    fKind = 1;
    fNumRows = 0;
    fSeed = gGame ? gGame->fDealSeed : 0;
    fWinningScore = gGame ? gGame->fWinningScore : -1;
    memset(fGameName, 0, sizeof fGameName);
    memset(fRows, 0, sizeof fRows);
}

// Clears this object first. A cancelled dialog, a record of the wrong size or a game name with no
// known id are all reported as kCancelled.
short CChallengeGame::ReadChosen(WEXFileSpec *spec, unsigned char askUser, short *game) {
    IChallengeGame();
    if (askUser == 1 && !spec->GetDialog())
        return kCancelled;
    short status = ReadFrom(gChallengeFile, spec->GetFileName());
    if (status == kKFBadSize || status == kCancelled) {
        gServices().ShowError(5);
        return kCancelled;
    }
    if (status != 0) {
        gServices().ShowError(18);
        VDebugStr("Problem reading Challenge File. Error = %d", status);
        return status;
    }
    *game = gServices().GameIdOfName(fGameName);
    if (*game < 0) {
        gServices().ShowError(5);
        return kCancelled;
    }
    return 0;
}

short CChallengeGame::Load(unsigned char askUser) {
    gCurrentChalPlayerIndex = -1;
    gChallengeFile.Close();
    IChallengeGame();
    // Until the read succeeds, this object stays cleared as IChallengeGame left it, with the
    // current game's seed and winning score.
    CChallengeGame read;
    short game = -1;
    const short status = read.ReadChosen(&gChallengeFileSpec, askUser, &game);
    if (status == kCancelled)
        return status;
    if (status != 0) {
        // A resumed challenge deal whose file has gone is still dealt from its own seed.
        fSeed = gSavedGame.fDealSeed;
        return status;
    }
    *this = read;
    gGameChoice = game;
    return 0;
}

short CChallengeGame::WriteFile(WEXFileSpec *spec, unsigned char create) {
    const char *path = spec->GetFileName();
    gChallengeFile.Close();
    // A file that has since become something else is left as it is.
    struct stat info;
    // An existing path must pass CheckFile before it is opened; a path that does not exist goes
    // straight to Open.
    short status = lstat(path, &info) == 0 ? CheckFile(path) : 0;
    if (status == 0)
        status = gChallengeFile.Open(path, create == 1 ? 1 : 3, 130, 0);
    if (status == 0) {
        // Starts zero-filled, so any byte Put does not set is written as zero.
        unsigned char bytes[kRecordSize] = {};
        WEXCodec c(bytes, sizeof bytes);
        Put(c);
        status = gChallengeFile.Write(kChallengeType, kRecordId, sizeof bytes, bytes);
    }
    if (status != 0) {
        // Error 6 for lack of permission, found either by the key file or by the check on the
        // path; error 19 for anything else.
        if (status == kKFReadOnly || IsReadOnlyFile(path)) {
            gServices().ShowError(6);
        } else {
            gServices().ShowError(19);
            VDebugStr("Problem opening challenge file.");
        }
    }
    gChallengeFile.Close();
    return status;
}

bool CChallengeGame::ComesBefore(const CChallengeRow &a, const CChallengeRow &b) {
    // Scores are compared as short. A better score ranks first by the game's own rule; equal
    // scores put the shorter time first. Without a game, only that tie rule applies.
    const short sa = static_cast<short>(a.fScore), sb = static_cast<short>(b.fScore);
    if (gGame && gGame->IsScoreBetter(sa, sb))
        return true;
    return sa == sb && a.fTime < b.fTime;
}

short CChallengeGame::EnterResult(const char *name, short score, int32_t time) {
    CChallengeRow entry = {};
    snprintf(entry.fName, sizeof entry.fName, "%s", name ? name : "");
    entry.fScore = score;
    entry.fTime = time;
    // A row count outside 0..kMaxRows, as a bad file could give, is taken as an empty table.
    if (fNumRows < 0 || fNumRows > kMaxRows)
        fNumRows = 0;
    short row;
    // Once the table is full, the entry replaces the last row only if it ranks ahead of it;
    // otherwise -1 is returned and nothing changes.
    if (fNumRows < kMaxRows) {
        row = fNumRows++;
    } else {
        row = kMaxRows - 1;
        if (!ComesBefore(entry, fRows[row]))
            return -1;
    }
    fRows[row] = entry;
    // Bubble sort; row follows the entry as it is swapped. Example with equal scores: times 30, 50
    // and a new 40 at row 2. At m=2, 40 swaps ahead of 50, so row becomes 1; at m=1, 30 stays
    // ahead. The result is 1.
    for (short m = static_cast<short>(fNumRows - 1); m >= 1; m--) {
        for (short i = 1; i <= m; i++) {
            if (!ComesBefore(fRows[i], fRows[i - 1]))
                continue;
            CChallengeRow kept = fRows[i - 1];
            fRows[i - 1] = fRows[i];
            fRows[i] = kept;
            if (row == i)
                row = static_cast<short>(i - 1);
            else if (row == i - 1)
                row = i;
        }
    }
    return row;
}

short CChallengeGame::EnterPlayersResult() {
    if (gGame && gGame->fTraits.scoreIsPoints && gWonPokerSquare == 1)
        gGameWon = 1;
    const int32_t *dealTime = gServices().PlayerDealTime();
    // The stored deal time, plus the time since the deal started while the timer runs; a negative
    // sum becomes 0.
    long long time = dealTime ? *dealTime : 0;
    if (gTimer.IsItOn())
        time += CTimer::Now() - gGame->fStartTime;
    if (time < 0)
        time = 0;
    return EnterResult(gServices().PlayerName(), gGame->Score(), static_cast<int32_t>(time));
}

void CChallengeGame::UpdateChallengeStats() {
    if (!gMovedACard || !gGame)
        return;
    const short row = EnterPlayersResult();
    // An unranked result leaves the file and gCurrentChalPlayerIndex as they were.
    if (row < 0)
        return;
    gCurrentChalPlayerIndex = row;
    WriteFile(&gChallengeFileSpec, 0);
}

void CChallengeGame::MakeFilestring(char *out, unsigned char withResult) {
    const short game = gGameChoice;
    long n = gServices().PlayerGamesPlayed(game, gWinnableGamesOn);
    // Without a result, the name counts the game about to be played, one past those played,
    // saturating instead of overflowing.
    if (withResult == 0)
        n = SaturatingAdd(static_cast<int32_t>(n), 1);
    const std::string suffix = UsefulString(OrdinalSuffixId(n));
    const char *gameName = gGame ? gGame->fGameName : "";
    const char *aw = gWinnableGamesOn == 1 ? " AW" : "";
    constexpr size_t kRoom = 256;
    snprintf(out, kRoom, "%s - %s's %ld%s%s Game", gameName, gServices().PlayerName(), n, suffix.c_str(), aw);
    // Past the 31-byte name field, the player's name is dropped from the text.
    if (strlen(out) > kLongestName)
        snprintf(out, kRoom, "%s - %ld%s%s Game", gameName, n, suffix.c_str(), aw);
    TidyChallengeName(out, kRoom);
}

void CChallengeGame::SaveGameAsChallengeGame(unsigned char withResult) {
    if (!gGame)
        return;
    char name[256];
    MakeFilestring(name, withResult);
    // The challenge in play keeps its file until the player chooses another.
    WEXFileSpec chosen;
    chosen.SetFileName(name);
    // Cancelling leaves the challenge and its file spec untouched.
    if (!chosen.PutDialog("Save Challenge Game..."))
        return;
    gChallengeFileSpec.SetFileName(chosen.GetFileName());
    // Resets the rows and takes the seed and winning score of the deal in play.
    IChallengeGame();
    g_strlcpy(fGameName, gGame->fGameName, sizeof fGameName);
    // The player's own result starts the ranking; the file is written once, below.
    if (withResult == 1 && gMovedACard)
        gCurrentChalPlayerIndex = EnterPlayersResult();
    WriteFile(&gChallengeFileSpec, 1);
}
