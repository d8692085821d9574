/*
 * Builds the song list from up to three Music folders (installed data, disc and user preferences),
 * copies it into a player's record, and plays that player's play order through the mixer one song
 * at a time. Installed songs are stored with their full path, while disc songs store only a file
 * name that is joined to the disc's folder when played. gCurrentSong indexes the play order, whose
 * entries index the player's song table. MusicIdle, called repeatedly, starts the current song
 * when none is playing and moves on when the mixer stops. Any entry that cannot be played makes
 * StartQuickTimeMovie skip ahead.
 */
#include "shell/music/Music.h"

#include <glib.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "platform/MixerLibrary.h"
#include "platform/RegularFile.h"
#include "platform/WEXDebug.h"
#include "platform/WEXApp.h"
#include "platform/WEXSound.h"
#include "platform/vantu/vantu_paths.h"
#include "rendering/TableState.h"
#include "shell/players/PlayerOptions.h"
#include "shell/players/Players.h"
#include "shell/table/ZAVMenu.h"

// Only the first gNumberOfSongs rows are used, and gIsOnCD[i] tells whether row i is a bare disc
// name.
char gSongArray[kMaxProgramSongs][kSongTextSize];
int gIsOnCD[kMaxProgramSongs];
int gNumberOfSongs = 0;
GtkWidget *music_dialog = nullptr;
short gCurrentSong = -1;
unsigned char gMovieInProgress = 0;
short gPreferredMovieVolume = 180;
short gActualQTVolume = 64;
unsigned char gCouldntFindMusicFolder = 1;
unsigned char gMusicFolderIsEmpty = 0;
unsigned char gQuickTimeMusicInstalled = 0;

namespace {

// The one loaded song, which is freed before the next one is loaded.
Mix_Music *musicchunk = nullptr;
// True only after SetMusicCMD succeeded, so ClearMusicPlayer undoes only a command that was
// actually set.
bool sCommandHandedOver = false;
// While this is true, MusicIdle starts and advances nothing.
bool sMusicHeld = false;

bool IsFolder(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The trailing slash lets ScanFolder append file names directly.
std::string MusicFolderOf(const char *base) { return std::string(base) + "/Music/"; }

// Adds the folder's MIDI files, with their folder unless they are on the disc.
void ScanFolder(const std::string &folder, bool onCD) {
    GDir *dir = g_dir_open(folder.c_str(), 0, nullptr);
    if (!dir) {
        g_warning("Could not open directory %s.", folder.c_str());
        return;
    }
    // Scanning stops at kMaxProgramSongs across all folders, so later folders may add nothing.
    while (const gchar *name = g_dir_read_name(dir)) {
        if (gNumberOfSongs >= kMaxProgramSongs)
            break;
        if (!HasExtension(name, ".mid"))
            continue;
        // For example, "a.mid" in folder "/x/Music/" is stored as "/x/Music/a.mid", or as "a.mid"
        // when it is on the disc.
        const std::string text = onCD ? name : folder + name;
        if (text.size() >= kSongTextSize)
            continue;  // would not fit: cut, it names another file
        snprintf(gSongArray[gNumberOfSongs], kSongTextSize, "%s", text.c_str());
        gIsOnCD[gNumberOfSongs] = onCD ? 1 : 0;
        gNumberOfSongs++;
    }
    g_dir_close(dir);
}

const char *BaseName(const char *path) {
    const char *slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// A disc song that is also installed is listed once, from the installed folder.
void RemoveDuplicates() {
    // Each installed song is compared by base name with the disc entries after it, and at most one
    // match is removed. For example, "/d/Music/a.mid" followed by the disc's "a.mid" drops the
    // disc entry, moves the later rows up and clears the freed last row.
    for (int i = 0; i < gNumberOfSongs; i++) {
        if (gIsOnCD[i])
            continue;
        const char *name = BaseName(gSongArray[i]);
        for (int j = i + 1; j < gNumberOfSongs; j++) {
            if (!gIsOnCD[j] || strcmp(gSongArray[j], name) != 0)
                continue;
            for (int k = j; k + 1 < gNumberOfSongs; k++) {
                memcpy(gSongArray[k], gSongArray[k + 1], kSongTextSize);
                gIsOnCD[k] = gIsOnCD[k + 1];
            }
            gNumberOfSongs--;
            gSongArray[gNumberOfSongs][0] = 0;
            gIsOnCD[gNumberOfSongs] = 0;
            break;
        }
    }
}

short PlayOrderCount() {
    if (!gPlayer)
        return 0;
    const short n = gPlayer->fNumPlayOrder;
    // Clamped to 0..kMaxSongs, so a damaged count never indexes past the play order.
    return n < 0 ? 0 : n > kMaxSongs ? kMaxSongs : n;
}

// Music plays only when the mixer is enabled, both music and sound are on, and the play order is
// not empty.
bool MusicCanPlay() { return gSDLMixerEnabled && gMusicOn == 1 && gSoundOn == 1 && PlayOrderCount() > 0; }

void SkipSong() {
    const short n = PlayOrderCount();
    // Wraps around the play order. For example, with 3 entries, 2 goes to 0, and -1 goes to 0.
    if (n > 0)
        gCurrentSong = static_cast<short>((gCurrentSong + 1) % n);
}

void FreeMusic() {
    if (musicchunk)
        Mixer()->FreeMusic(musicchunk);
    musicchunk = nullptr;
}

}  // namespace

// Empty when no disc path is known.
std::string CDMusicFolder() { return vantu_hascdrompath() ? MusicFolderOf(vantu_getcdrompath()) : ""; }

std::string SongPath(const char *stored, bool onCD) {
    if (!onCD)
        return stored;
    // A disc song cannot be found without a disc path, and the empty path makes callers skip it.
    if (!vantu_hascdrompath())
        return "";
    return CDMusicFolder() + stored;
}

Mix_Music *LoadSong(const std::string &path) {
    // A FIFO would hold the table, a folder makes the mixer ask for all memory.
    if (!IsRegularFile(path.c_str(), kSongFileLimit)) {
        Mixer()->SetError("%s is no song file", path.c_str());
        return nullptr;
    }
    // A failed load costs the synthesiser's whole set-up, about a quarter of
    // a second: repeated on every tick it would starve the table's idle work.
    static std::set<std::string> unloadable;
    // A path that failed once is refused for the rest of the run without a new load attempt.
    if (unloadable.count(path)) {
        Mixer()->SetError("%s could not be loaded", path.c_str());
        return nullptr;
    }
    Mix_Music *song = Mixer()->LoadMUS(path.c_str());
    if (!song)
        unloadable.insert(path);
    return song;
}

std::string SongDisplayName(const char *stored, bool onCD) {
    // File names need not be UTF-8; what a list or menu shows must be.
    gchar *shown = g_filename_display_name(onCD ? stored : BaseName(stored));
    std::string name = shown;
    g_free(shown);
    // Installed songs are cut at the first ".mid". A name without it stays whole, since find gives
    // npos and substr then keeps everything.
    if (!onCD)
        name = name.substr(0, name.find(".mid"));
    return name;
}

std::string CurrentSongName() {
    if (!gPlayer || gCurrentSong < 0 || gCurrentSong >= PlayOrderCount())
        return "";
    const short k = gPlayer->fPlayOrder[gCurrentSong];
    // k must index both the player's song count and the fixed table, because a damaged record may
    // hold either out of range.
    if (k < 0 || k >= gPlayer->fNumSongs || k >= kMaxSongs)
        return "";
    const std::string name = SongDisplayName(gPlayer->fSongs[k], gPlayer->fSongOnCD[k] != 0);
    // Disc names are cut here, because SongDisplayName leaves them whole.
    return name.substr(0, name.find(".mid"));
}

void InitMusic() {
    gNumberOfSongs = 0;
    gCouldntFindMusicFolder = 0;
    gMusicFolderIsEmpty = 0;
    gCurrentSong = 0;
    gQuickTimeMusicInstalled = 1;
    memset(gSongArray, 0, sizeof gSongArray);
    memset(gIsOnCD, 0, sizeof gIsOnCD);
    // The external player command is set up before any song can start.
    if (gUseExtMIDIPlayer)
        SetMusicPlayer(gMidiCmdLine);

    // An existing folder is found by its status only: the working folder stays.
    const std::string cd = CDMusicFolder();
    const std::string data = MusicFolderOf(vantu_getdatapath());
    const std::string user = MusicFolderOf(vantu_getprefpath());
    const bool hasCD = !cd.empty() && IsFolder(cd), hasData = IsFolder(data), hasUser = IsFolder(user);
    if (!hasCD && !hasData && !hasUser) {
        gCouldntFindMusicFolder = 1;
        return;
    }
    // The data folder is scanned and then the disc, so duplicates are removed before the user's
    // folder is added, and user songs are never compared with the others.
    if (hasData)
        ScanFolder(data, false);
    if (hasCD)
        ScanFolder(cd, true);
    RemoveDuplicates();
    if (hasUser)
        ScanFolder(user, false);
    // Play starts at a random position in the list.
    if (gNumberOfSongs > 0)
        gCurrentSong = static_cast<short>(GetRandom(static_cast<unsigned short>(gNumberOfSongs)));
    else
        gMusicFolderIsEmpty = 1;
}

void FillSongList(CPlayer &p) {
    // The play order starts as list order. PlayOrderCount and the song-index checks keep later
    // lookups below kMaxSongs.
    for (int i = 0; i < gNumberOfSongs && i < kMaxSongs; i++) {
        g_strlcpy(p.fSongs[i], gSongArray[i], sizeof p.fSongs[i]);
        p.fSongOnCD[i] = static_cast<char>(gIsOnCD[i]);
        p.fPlayOrder[i] = static_cast<short>(i);
    }
    p.fNumSongs = p.fNumPlayOrder = static_cast<short>(gNumberOfSongs);
}

void FillPlayersSongList() {
    if (gPlayer)
        FillSongList(*gPlayer);
}

void StartQuickTimeMovie(short n) {
    // -1 stands for no current song.
    if (!MusicCanPlay() || n == -1)
        return;
    EndQuickTimeMovie();
    FreeMusic();
    // A play order or song table from a damaged record never indexes past its end.
    if (n < 0 || n >= PlayOrderCount()) {
        // Each unplayable entry advances gCurrentSong, so the next idle call tries the next song.
        SkipSong();
        return;
    }
    const short k = gPlayer->fPlayOrder[n];
    if (k < 0 || k >= gPlayer->fNumSongs || k >= kMaxSongs) {
        SkipSong();
        return;
    }
    const std::string path = SongPath(gPlayer->fSongs[k], gPlayer->fSongOnCD[k] != 0);
    if (path.empty()) {
        SkipSong();
        return;
    }
    musicchunk = LoadSong(path);
    if (!musicchunk) {
        printf("SDL_error %s\n", Mixer()->GetError());
        SkipSong();
        return;
    }
    // When playing fails, the song is freed and gCurrentSong is left where it was.
    if (Mixer()->PlayMusic(musicchunk, 0) < 0) {
        FreeMusic();
        printf("Bad Music Chunk\n");
        return;
    }
    gMovieInProgress = 1;
    SetTheMovieVolume(gPreferredMovieVolume);
    gZAVMenu.FixOptionsMenu();
}

void NextSong() {
    if (!MusicCanPlay()) {
        gCurrentSong = -1;
        return;
    }
    // Advances first, so the song that follows the current one starts.
    SkipSong();
    StartQuickTimeMovie(gCurrentSong);
}

void HoldMusic(bool hold) { sMusicHeld = hold; }

void MusicIdle() {
    if (sMusicHeld || !MusicCanPlay() || !gPlayer || gCouldntFindMusicFolder)
        return;
    if (gMovieInProgress) {
        // Once the mixer stops, the song is marked ended and the index advanced, and the next idle
        // call starts that song.
        if (!Mixer()->PlayingMusic()) {
            gMovieInProgress = 0;
            SkipSong();
        }
        return;
    }
    // A play order made shorter meanwhile starts again from its top.
    if (gCurrentSong >= PlayOrderCount())
        gCurrentSong = 0;
    if (gCurrentSong != -1)
        StartQuickTimeMovie(gCurrentSong);
}

void EndQuickTimeMovie() {
    if (!gMovieInProgress)
        return;
    // Halting only while the mixer is playing, and the flag is cleared even when nothing was
    // halted.
    if (gSDLMixerEnabled && Mixer()->PlayingMusic())
        Mixer()->HaltMusic();
    gMovieInProgress = 0;
}

void HandleMusicOptions() {
    if (gMusicOn != 1 || gSoundOn != 1)
        EndQuickTimeMovie();
}

void ActivateMovie(short on) {
    // Pauses or resumes only a song in progress, only while gMusicFollowsFocus is 0 and the mixer
    // is enabled.
    if (!gMovieInProgress || gMusicFollowsFocus != 0 || !gSDLMixerEnabled)
        return;
    if (on == 1)
        Mixer()->ResumeMusic();
    else
        Mixer()->PauseMusic();
}

void SetTheMovieVolume(short volume) {
    gPreferredMovieVolume = volume;
    // The requested volume is kept even when out of range, in which case the mixer is given 256.
    // For example, 180 gives 90, and 300 gives 256.
    if (volume < 0 || volume > 256) {
        VDebugStr("Invalid music volume choice");
        gActualQTVolume = 256;
    } else {
        gActualQTVolume = static_cast<short>(volume / 2);
    }
    if (gPlayer)
        gPlayer->fMusicVolume = volume;
    if (gMovieInProgress && gSDLMixerEnabled)
        Mixer()->VolumeMusic(gActualQTVolume);
}

bool SetMusicPlayer(const char *command) {
    // With no external player in use, or no command given, there is nothing to do, and that counts
    // as success.
    if (!gUseExtMIDIPlayer || !command)
        return true;
    // The command is copied only when it is not the buffer itself, because InitMusic passes
    // gMidiCmdLine.
    if (command != gMidiCmdLine)
        g_strlcpy(gMidiCmdLine, command, sizeof gMidiCmdLine);
    if (!gSDLMixerEnabled)
        return true;
    // The mixer splits the command at spaces and runs it without a shell. An
    // empty one would make it run the song file itself: none is handed over.
    gchar *trimmed = g_strstrip(g_strdup(gMidiCmdLine));
    const bool empty = trimmed[0] == 0;
    g_free(trimmed);
    if (empty) {
        ClearMusicPlayer();
        return true;
    }
    // A song in progress is marked ended before the mixer takes the new command.
    gMovieInProgress = 0;
    const int status = Mixer()->SetMusicCMD(gMidiCmdLine);
    sCommandHandedOver = status == 0;
    return status == 0;
}

void ClearMusicPlayer() {
    // Only a command that SetMusicPlayer actually handed over is withdrawn.
    if (!sCommandHandedOver || !gSDLMixerEnabled)
        return;
    Mixer()->SetMusicCMD(nullptr);
    sCommandHandedOver = false;
    gMovieInProgress = 0;
}

short SongCount() { return static_cast<short>(gNumberOfSongs); }
