// The current player's music options that only the shell reads; the player
// code copies them with the options of rendering/TableState.h.
#pragma once

extern int gMusicFollowsFocus;  // music keeps playing without the focus
extern int gUseExtMIDIPlayer;   // songs play through the external command
extern char gMidiCmdLine[256];  // the external MIDI player command
