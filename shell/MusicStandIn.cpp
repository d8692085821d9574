// Stand-in until the music exists: no songs, nothing plays.
#include "shell/Music.h"

GtkWidget *music_dialog = nullptr;
short gCurrentSong = -1;

void InitMusic() {}
void MusicIdle() {}
void NextSong() {}
void ActivateMovie(short) {}
void EndQuickTimeMovie() {}
short SongCount() { return 0; }
void FillPlayersSongList() {}
