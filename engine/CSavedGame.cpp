/*
 * Loads and writes the one saved game of the current player as a fixed-size "save" record in that
 * player's key file, at the key held by the caller through fSaveKey, where -1 means no saved game.
 * SetPlayer must come first; until then Load falls back to the current game choice and WriteFile
 * does nothing. Load also restores whether a challenge is being played and drops it when the
 * challenge cannot be read.
 */
#include "engine/CSavedGame.h"

#include <cstring>
#include <memory>
#include <new>

#include "engine/CChallengeGame.h"
#include "engine/EngineGlobals.h"
#include "engine/RecordKeys.h"
#include "platform/WEXCodec.h"
#include "platform/WEXDebug.h"
#include "platform/WEXKeyFile.h"
#include "rendering/TableState.h"

CSavedGame gSavedGame;

namespace {
const KeyFileRecordType kSaveType = KeyFileType("save");
}  // namespace

void CSavedGame::SetPlayer(WEXKeyFile *file, short *saveKey) {
    fFile = file;
    fSaveKey = saveKey;
}

void CSavedGame::Load(SavedGameJudge usable) {
    if (!fSaveKey || *fSaveKey == -1 || !fFile) {
        // No game in progress, so no challenge being played either, whatever
        // the previous player was playing.
        fGameID = gGameChoice;
        gPlayingChallengeGame = 0;
        return;
    }
    long size = 0;
    short status = fFile->GetSize(kSaveType, *fSaveKey, &size);
    std::unique_ptr<unsigned char[]> bytes;
    // A record of any other size is refused as a bad size before it is read.
    if (status == 0 && size != static_cast<long>(kRecordSize))
        status = kKFBadSize;
    if (status == 0) {
        bytes.reset(new (std::nothrow) unsigned char[kRecordSize]);
        status = bytes ? fFile->Read(kSaveType, *fSaveKey, bytes.get()) : static_cast<short>(kKFNoMemory);
    }
    // The judge sees the raw bytes before Get decodes them; a refusal counts as a bad size.
    if (status == 0 && usable && !usable(WEXCodec(static_cast<const void *>(bytes.get()), kRecordSize)))
        status = kKFBadSize;
    if (status != 0) {
        VDebugStr("Error Loading saved game. Error #%d", status);
        // Whatever ISavedGame left stands: no game, the current game id.
        ISavedGame();
        fGameID = gGameChoice;
    } else {
        Get(WEXCodec(static_cast<const void *>(bytes.get()), kRecordSize));
        // A decoded id outside 0..kGameCount-1 falls back to the current game choice.
        if (fGameID < 0 || fGameID >= kGameCount)
            fGameID = gGameChoice;
    }
    gPlayingChallengeGame = fChallenge;
    gChallengeFileSpec.SetFileName(fChallengePath);
    // A challenge that cannot be read again is never written to: the deal
    // goes on as an ordinary one.
    if (gPlayingChallengeGame == 1 && gChallengeGame.Load(0) != 0)
        gPlayingChallengeGame = 0;
}

void CSavedGame::WriteFile() {
    if (!fFile || !fSaveKey)
        return;
    // The first write takes an unused key and stores it back through the pointer, so the caller
    // keeps it for later loads.
    if (*fSaveKey == -1)
        *fSaveKey = FindUnusedKey(*fFile, kSaveType);
    if (*fSaveKey == -1) {
        VDebugStr("Error in CSavedGame::WriteFile - Error #%d", kKFNotFound);
        return;
    }
    // Zero-filled so any bytes Put does not write are stored as 0.
    unsigned char bytes[kRecordSize] = {};
    WEXCodec c(bytes, sizeof bytes);
    Put(c);
    const short status = fFile->Write(kSaveType, *fSaveKey, sizeof bytes, bytes);
    if (status != 0)
        VDebugStr("Error in CSavedGame::WriteFile - Error #%d", status);
}
