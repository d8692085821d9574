// Background music: the song list, the next song, pausing with the focus.
#pragma once

typedef struct _GtkWidget GtkWidget;

extern GtkWidget *music_dialog;  // the music dialog while it is open
extern short gCurrentSong;       // -1: none

void InitMusic();
void MusicIdle();            // starts the next song when one has ended
void NextSong();
void ActivateMovie(short on);  // 1 resume (as the player's options say), 0 pause
void EndQuickTimeMovie();    // music off
short SongCount();           // songs known
void FillPlayersSongList();  // every known song into the player's list
