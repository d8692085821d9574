/*
 * Writes the preferences file a returning player's home holds: a 'pref' record at id 0 and one
 * 'plyr' record at id 1, each put through its codec at its record size.
 */
#include "tests/support/shell/StoredPlayer.h"

#include <glib.h>
#include <sys/stat.h>

#include "engine/CGame.h"
#include "platform/WEXKeyFile.h"
#include "shell/players/CPlayer.h"
#include "shell/players/PrefsData.h"
#include "tests/support/rendering/RecordBytes.h"

bool StorePlayer(const std::string &home, const std::string &name, const std::string &song) {
    // mkdir's failures are ignored, so folders already there are fine; parents come before
    // children because mkdir makes one level only.
    for (const char *folder : {"/.vantu", "/.vantu/ZAV", "/.vantu/ZAV/Backgrounds", "/.vantu/ZAV/Music"})
        mkdir((home + folder).c_str(), 0700);
    PrefsData prefs;
    prefs.fVersion = 1;
    prefs.fWindowSize = 3;
    prefs.fGameID = kKlondikeId;
    prefs.fNumPlayers = 1;
    g_strlcpy(prefs.fPlayerName, name.c_str(), sizeof prefs.fPlayerName);
    CPlayer player;
    player.IPlayer(name.c_str());  // sound and music on
    if (!song.empty()) {
        g_strlcpy(player.fSongs[0], song.c_str(), sizeof player.fSongs[0]);
        player.fNumSongs = player.fNumPlayOrder = 1;
        player.fPlayOrder[0] = 0;
    }
    WEXKeyFile file;
    const std::string path = home + "/.vantu/ZAV/preferences";
    if (file.Open(path.c_str(), 1, 0, 0) != 0)
        return false;
    // PutRecord also fails the running test when a record does not fit its size.
    const RecordBytesT p = PutRecord(prefs), q = PutRecord(player);
    // The && skips the player's record when the 'pref' write fails, and the file is closed either
    // way.
    const bool written = file.Write(KeyFileType("pref"), 0, static_cast<long>(p.size()), p.data()) == 0 &&
                         file.Write(KeyFileType("plyr"), 1, static_cast<long>(q.size()), q.data()) == 0;
    file.Close();
    return written;
}
