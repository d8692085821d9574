// Background music: the songs of three Music folders, played one after
// another in the current player's order by the mixer's MIDI synthesiser or
// by an external player command.
#pragma once

#include <string>

typedef struct _GtkWidget GtkWidget;

constexpr int kMaxProgramSongs = 100;
constexpr int kSongTextSize = 256;

// The songs found at start-up: full paths, or bare names for songs on the disc.
extern char gSongArray[kMaxProgramSongs][kSongTextSize];
extern int gIsOnCD[kMaxProgramSongs];
extern int gNumberOfSongs;

extern GtkWidget *music_dialog;  // the music dialog while it is open
extern short gCurrentSong;       // index into the player's play order; -1: none
extern unsigned char gMovieInProgress;
extern short gPreferredMovieVolume;  // 0..256 as asked
extern short gActualQTVolume;        // as handed to the mixer
extern unsigned char gCouldntFindMusicFolder;
extern unsigned char gMusicFolderIsEmpty;
extern unsigned char gQuickTimeMusicInstalled;

void InitMusic();
struct CPlayer;
void FillSongList(CPlayer &p);  // every known song into the player's list, in order
void FillPlayersSongList();     // the same for the current player
void StartQuickTimeMovie(short n);
void NextSong();
void MusicIdle();  // starts the next song when one has ended
// Start-up holds the first song back until the first table is complete:
// loading a song keeps the synthesiser busy for a noticeable time.
void HoldMusic(bool hold);
void EndQuickTimeMovie();      // stops the song
void HandleMusicOptions();     // stops the song unless music and sound are on
void ActivateMovie(short on);  // focus: 1 resume, 0 pause, as the player's options say
void SetTheMovieVolume(short volume);
// Hands the external player command to the mixer (with the option on);
// false when the mixer could not take it.
bool SetMusicPlayer(const char *command);
// Songs play through the synthesiser again, when a command was handed over.
void ClearMusicPlayer();
short SongCount();  // songs found

// The folder of the disc's songs ("" without a disc).
std::string CDMusicFolder();
// A song's path to load: on the disc inside its Music folder; "" for a
// disc song while no disc is found.
std::string SongPath(const char *stored, bool onCD);
// The song at path loaded by the mixer; null (the mixer's error set) when it
// cannot be, for anything but a regular file of a song's size, and for a
// file the mixer failed to load before in this run.
typedef struct _Mix_Music Mix_Music;
Mix_Music *LoadSong(const std::string &path);
// What a list shows for a song: the name without folder and from ".mid" on.
std::string SongDisplayName(const char *stored, bool onCD);
// The name of the song of the player's play order now current, "" none.
std::string CurrentSongName();
