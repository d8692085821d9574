/*
 * Holds the starting values of the shell-only music options until a player's options are copied
 * in.
 */
#include "shell/players/PlayerOptions.h"

int gMusicFollowsFocus = 1;
int gUseExtMIDIPlayer = 0;
char gMidiCmdLine[256] = "";
